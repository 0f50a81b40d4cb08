// Each requested course's overview page and up to two of its unit collection pages.
const UNIT_PATH = /\/(?:units?|unit[-_]?plans?|unit-planners?)\/([^/?#]+)/i;
const COLLECTION_PATH = /\/(?:units?|tasks[-_]?and[-_]?units|unit[-_]?plans?|unit-planners?)\/?$/i;
const IGNORED_UNITS = ['all', 'active', 'archived', 'current', 'grid', 'index', 'my'];
const TEACHERS = '[class*=teacher],[data-role=teacher],[data-testid*=teacher],[aria-label*=teacher],a[href*="/users/"],a[href*="/teachers/"]';
const PROGRAMME = '[class*=programme],[class*=program],[class*=year-group],[data-testid*=programme],nav[aria-label*=breadcrumb]';
const ACCEPT = 'text/html,application/xhtml+xml';

const readPage = (text, address, courseIdentifier) => {
  const doc = parseDocument(text);
  const pageURL = parseURL(address);
  if (hasPasswordField(doc) || !pageURL || !pageURL.pathname.startsWith('/student/')) throw new Error('Course session expired');

  const teacherNames = unique([...doc.querySelectorAll(TEACHERS)].map(textOf).filter((name) => name && name.length < 100));
  const units = [];
  const added = new Set();
  const addUnit = (container, link, dataIdentifier) => {
    // A unit link is only taken on the school's own student pages; elsewhere the unit points at this page.
    const linkURL = link ? parseURL(link.getAttribute('href'), pageURL.href) : null;
    const detailURL = isStudentPage(linkURL) ? linkURL.href : pageURL.href;
    const identifier = normalize(dataIdentifier) || normalize((UNIT_PATH.exec(new URL(detailURL).pathname) || [])[1]);
    if (!identifier || IGNORED_UNITS.includes(identifier.toLowerCase()) || added.has(identifier)) return;
    const title = textOf(container.querySelector('[data-testid*=title],h1,h2,h3,h4,h5,[class*=title],[class*=name]')) || textOf(link);
    if (!title || /^(units?|tasks\s*&\s*units|view all)$/i.test(title)) return;
    added.add(identifier);
    const times = container.querySelectorAll('time');
    const progress = /(\d+(?:\.\d+)?)\s*%/.exec(textOf(container.querySelector('[class*=progress],[data-testid*=progress],[aria-label*=progress]')));
    units.push({
      remoteIdentifier: identifier,
      courseIdentifier,
      title,
      detailURL,
      startDateText: times[0]?.getAttribute('datetime') ?? null,
      endDateText: times[1]?.getAttribute('datetime') ?? null,
      officialProgress: progress ? Number(progress[1]) / 100 : null,
      teacherNames: unique([...container.querySelectorAll(TEACHERS)].map(textOf).filter(Boolean)),
    });
  };

  for (const link of doc.querySelectorAll('a[href]')) {
    const url = parseURL(link.getAttribute('href'), pageURL.href);
    if (!isStudentPage(url) || !UNIT_PATH.test(url.pathname)) continue;
    const container = link.closest('[data-unit-id],[data-testid*=unit],article,li,tr,[class*=unit],[class*=card]') || link.parentElement;
    addUnit(container, link, container.getAttribute('data-unit-id'));
  }
  for (const element of doc.querySelectorAll('[data-unit-id],[data-testid*=unit-card],[data-testid*=unit-grid-item]'))
    addUnit(element, element.querySelector('a[href]'), element.getAttribute('data-unit-id'));

  const collections = unique(
    [...doc.querySelectorAll('a[href]')]
      .map((link) => parseURL(link.getAttribute('href'), pageURL.href))
      .filter((url) => isStudentPage(url) && COLLECTION_PATH.test(url.pathname))
      .map((url) => url.href),
  );
  return { teacherNames, units, collections, programmeText: textOf(doc.querySelector(PROGRAMME)) || null };
};

const scanCourse = async (request) => {
  const courseIdentifier = normalize(request?.courseIdentifier);
  const detailURL = parseURL(request?.detailURL);
  if (!isStudentPage(detailURL)) throw new Error('Course address outside the school site');
  const overview = await fetchHTML(detailURL.href, { accept: ACCEPT, milliseconds: 5000 });
  const pages = [readPage(overview.text, overview.url, courseIdentifier)];
  const extra = pages[0].collections.filter((address) => address !== overview.url).slice(0, 2);
  const fetched = await Promise.allSettled(extra.map((address) => fetchHTML(address, { accept: ACCEPT, milliseconds: 5000 })));
  if (fetched.some((outcome) => outcome.status !== 'fulfilled')) throw new Error('Course unit page could not be read');
  for (const { value } of fetched) pages.push(readPage(value.text, value.url, courseIdentifier));

  const units = new Map();
  for (const page of pages) for (const unit of page.units) units.set(unit.courseIdentifier + '\u0000' + unit.remoteIdentifier, unit);
  return {
    courseIdentifier,
    programmeText: pages.map((page) => page.programmeText).find(Boolean) ?? null,
    teacherNames: unique(pages.flatMap((page) => page.teacherNames)),
    units: [...units.values()],
  };
};

const requests = Array.isArray(courseRequests) ? courseRequests : [];
return JSON.stringify(await runWorkers(requests, 6, scanCourse));
