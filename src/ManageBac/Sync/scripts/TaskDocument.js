// parseTasksDocument: the tasks of one task list page (the three list views or a class's core tasks).
const TASK_LINK = /\/student\/classes\/([^/?#]+)\/core_tasks\/([^/?#]+)/i;
const TASK_CONTAINER = '.short-assignment,.f-task-tile,[data-task-id],[data-deadline-id],article,tr,li,[class*=task-card],[class*=deadline-card]';
const NOT_A_MARK = 'a,button,h1,h2,h3,h4,h5,h6';
const COMPLETE = /^(complete|completed)$/i;
const HALF_YEAR = 183 * 24 * 60 * 60 * 1000;
const DATE_12 = /\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\s+(\d{1,2}),?\s+(?:(\d{4})\s*,?\s*)?(\d{1,2}:\d{2})\s*(AM|PM)/i;
const DATE_24 = /\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\s+(\d{1,2}),?\s+(?:(\d{4})\s*,?\s*)?(\d{1,2}:\d{2})(?!\s*(?:AM|PM))/i;

const parseTaskDate = (raw, view) => {
  const text = normalize(raw).replace(/^(?:due|deadline)\s*[:\-]?\s*/i, '');
  const match = DATE_12.exec(text) || DATE_24.exec(text);
  if (!match) return null;
  const clock = clockParts(match[4] + (match[5] ? ' ' + match[5] : ''));
  if (!clock) return null;
  const month = MONTHS.indexOf(match[1].slice(0, 3).toLowerCase());
  const day = Number(match[2]);
  const build = (year) => localDate(year, month, day, clock.hours, clock.minutes);
  if (match[3]) return build(Number(match[3]))?.toISOString() ?? null;
  const today = now();
  let date = build(today.getFullYear());
  if (!date) return null;
  if (view === 'upcoming' && date.getTime() < today.getTime() - HALF_YEAR) date = build(today.getFullYear() + 1);
  else if ((view === 'past' || view === 'overdue') && date.getTime() > today.getTime() + HALF_YEAR) date = build(today.getFullYear() - 1);
  return date ? date.toISOString() : null;
};

const displayDate = (container, view) => {
  const attributed =
    container.querySelector('time')?.getAttribute('datetime') ||
    container.querySelector('[data-deadline]')?.getAttribute('data-deadline') ||
    container.querySelector('[data-date]')?.getAttribute('data-date');
  if (attributed) return attributed;
  const dated = container.querySelectorAll(
    '.f-tile__description span, [class*=deadline] time, [class*=deadline] span, [class*=due] time, [class*=due] span, [class*=date] time, [class*=date] span',
  );
  for (const element of dated) {
    const parsed = parseTaskDate(element.textContent, view);
    if (parsed) return parsed;
  }
  const badge = container.querySelector('.date-badge');
  const clock = badge && /\d{1,2}:\d{2}\s*(?:AM|PM)/i.exec(textOf(badge.querySelector('.due-date')));
  if (clock) {
    const parsed = parseTaskDate(textOf(badge.querySelector('.month')) + ' ' + textOf(badge.querySelector('.day')) + ', ' + clock[0], view);
    if (parsed) return parsed;
  }
  return parseTaskDate(container.textContent, view);
};

const taskContainer = (link, title) => {
  const marked = link.closest(TASK_CONTAINER);
  if (marked) return marked;
  let node = link.parentElement;
  for (let level = 0; node && level < 7; level += 1, node = node.parentElement) {
    const taskLinks = [...node.querySelectorAll('a[href]')].filter((other) => TASK_LINK.test(absolute(other.getAttribute('href'))));
    const length = textOf(node).length;
    if (taskLinks.length === 1 && length >= title.length + 6 && length < 1800) return node;
  }
  return link.parentElement;
};

const parseTasksDocument = (doc, path, view) => {
  const content = doc.querySelector('main, #main-content');
  if (!content || hasPasswordField(doc)) return { records: [], pageRecognized: false };
  const classPage = view === 'course' && /\/student\/classes\/[^/]+\/core_tasks\/?$/.test(path);
  const sections = classPage
    ? [...content.querySelectorAll('h2,h3,[role="heading"]')].filter(
        (heading) => !heading.closest('.short-assignment,.f-task-tile,[data-task-id],article,tr,li,nav,aside'),
      )
    : [];
  const records = [];
  const seen = new Set();
  for (const link of content.querySelectorAll('a[href]')) {
    const url = parseURL(link.getAttribute('href'));
    if (!url || url.origin !== location.origin || link.closest('nav,aside,header')) continue;
    const match = TASK_LINK.exec(url.pathname);
    if (!match) continue;
    const title = textOf(link);
    if (!title || /^(tasks?|all tasks)$/i.test(title)) continue;
    const [, courseIdentifier, taskIdentifier] = match;
    const remoteIdentifier = courseIdentifier + ':' + taskIdentifier;
    if (seen.has(remoteIdentifier)) continue;
    seen.add(remoteIdentifier);

    const container = taskContainer(link, title);
    const links = [...container.querySelectorAll('a[href]')];
    const classLink = links.find((other) => parseURL(other.getAttribute('href'))?.pathname === '/student/classes/' + courseIdentifier);
    const unitLink = container.querySelector('a[href*="/units/"]');
    const unitMatch = unitLink && /\/units\/([^/?#]+)/.exec(parseURL(unitLink.getAttribute('href'))?.pathname ?? '');

    const results = [...container.querySelectorAll('.task-score,.f-task-score')];
    const inside = (selector) => results.flatMap((result) => [...result.querySelectorAll(selector)]);
    const gradeText =
      inside('.grade,h1,h2,h3,h4,h5,h6,[class*=grade]')
        .map(textOf)
        .find((text) => text && !/^(N\/A|not assessed yet)$/i.test(text)) ?? null;
    let score = null;
    for (const element of inside('.points,p,[class*=points],[class*=score-value]')) {
      score = /(-?\d+(?:\.\d+)?)\s*\/\s*(-?\d+(?:\.\d+)?)/.exec(textOf(element));
      if (score) break;
    }
    let complete = results.length
      ? results.some((result) => [result, ...result.querySelectorAll('span,div,p,strong')].some(
          (element) => COMPLETE.test(textOf(element)) && !element.closest(NOT_A_MARK)))
      : [...container.querySelectorAll('span,div,p,strong')].some(
          (element) => element.children.length === 0 && !element.closest(NOT_A_MARK + ',[class*=comment]') && COMPLETE.test(textOf(element)));
    if (classPage && !complete) {
      const section = sections
        .filter((heading) => !container.contains(heading) && heading.compareDocumentPosition(container) & Node.DOCUMENT_POSITION_FOLLOWING)
        .pop();
      complete = !!section && /^completed(?:\s*\(\d+\))?$/i.test(textOf(section));
    }
    const incomplete = classPage && results.some((result) => /^(incomplete|not submitted|missing)$/i.test(textOf(result)));
    const ungraded = classPage && results.some((result) => /^(not assessed yet|not assessed|ungraded|N\/A)$/i.test(textOf(result)));

    const description = container.querySelector('[data-task-description], [data-task-instructions], .task-description, .assignment-description');
    const instructions = description ? String(description.innerText || description.textContent || '').trim() : '';

    let remoteStatus = 'unknown';
    if (complete) remoteStatus = 'completed';
    else if (incomplete) remoteStatus = 'incomplete';
    else if (['upcoming', 'past', 'overdue'].includes(view)) remoteStatus = view;

    records.push({
      remoteIdentifier,
      title,
      subject: textOf(classLink) || (view === 'course' ? textOf(doc.querySelector('h1')) : ''),
      deadlineText: displayDate(container, view),
      detailURL: url.href,
      sourceView: view,
      courseIdentifier,
      unitIdentifier: unitMatch ? unitMatch[1] : null,
      remoteStatus,
      statusIsAuthoritative: classPage && (complete || incomplete),
      assessmentIsAuthoritative: classPage && (ungraded || gradeText !== null || score !== null),
      instructions: instructions.length >= 1 && instructions.length <= 12000 ? instructions : null,
      remoteGradeText: gradeText,
      remoteScoreEarned: score ? Number(score[1]) : null,
      remoteScorePossible: score ? Number(score[2]) : null,
    });
  }
  const contentText = (normalize(content.innerText) || textOf(content)).toLowerCase();
  const pageRecognized =
    /no\s+(upcoming|past|overdue|tasks?)/.test(contentText) ||
    records.length > 0 ||
    (classPage && [...content.querySelectorAll('h2')].some((heading) => /^all tasks$/i.test(textOf(heading))));
  return { records, pageRecognized };
};
