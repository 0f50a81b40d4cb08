// The workspace pages: school messages on "/student/notifications", the week's lessons with
// their attendance on "/student/timetables".
const courses = (Array.isArray(courseRecords) ? courseRecords : []).map((course) => ({
  remoteIdentifier: String(course?.remoteIdentifier ?? ''),
  name: normalize(course?.name),
  teacherNames: (Array.isArray(course?.teacherNames) ? course.teacherNames : []).map(String),
}));
const path = location.pathname;
const answer = { messages: [], schedule: [], attendanceOverview: null, scheduleCoverage: null };

const nearestRow = (link, expression) => {
  const marked = link.closest('.mn-item,article,li,tr,[data-testid*=notification],[class*=notification-item],[class*=notification-row]');
  if (marked) return marked;
  let node = link.parentElement;
  for (let level = 0; node && level < 8; level += 1, node = node.parentElement) {
    const matching = [...node.querySelectorAll('a[href]')].filter((other) => expression.test(absolute(other.getAttribute('href'))));
    const length = textOf(node).length;
    if (matching.length === 1 && length > 12 && length < 3000) return node;
  }
  return link.parentElement;
};

// A heading's own list marker, and the link words a row offers instead of content.
const BULLET = /^[\s\u2022\u00b7\u25aa\u25e6\u2023*-]+/;
const ACTION = /^(open|view|read more|more|details)$/i;

const readMessages = async () => {
  const NOTIFICATION = /\/student\/notifications\/(\d+)/;
  const links = () => [...document.querySelectorAll('a[href]')].filter((link) => NOTIFICATION.test(absolute(link.getAttribute('href'))));
  if (!links().length && /loading/i.test(document.body?.innerText ?? '')) await waitFor(() => links().length > 0, 200, 8000);
  const seen = new Set();
  for (const link of document.querySelectorAll('a[href]')) {
    const url = parseURL(link.getAttribute('href'));
    const match = url && NOTIFICATION.exec(url.pathname);
    if (!match || url.origin !== location.origin || seen.has(match[1])) continue;
    seen.add(match[1]);
    const row = nearestRow(link, NOTIFICATION);
    const rowText = textOf(row);
    if (!rowText) continue;
    let metadata = textOf(row.querySelector('.author-name-secondary'));
    if (!metadata)
      metadata = [...row.querySelectorAll('p,small,span,div')].map(textOf).find((text) => text.split('\u00b7').length >= 3 && text.length < 300) ?? '';
    const [courseName = '', senderName = '', dateFromLine] = metadata.split('\u00b7').map(normalize).filter(Boolean);
    const dateText = dateFromLine ?? textOf(row.querySelector('time'));
    const course = courseName ? courses.find((candidate) => candidate.name.toLowerCase() === courseName.toLowerCase()) : undefined;
    let title = textOf(row.querySelector('.author-name strong,h1,h2,h3,h4,[class*=title]'));
    if (!title || title === courseName) {
      const posted = /^((?:New|Updated) Task:\s*.*?):\s+.+?\s+has just/i.exec(rowText) || /^(.*?):\s+.+?\s+has posted/i.exec(rowText);
      title = posted ? normalize(posted[1]) : normalize(rowText.split(/(?<=[.!?])\s/)[0]);
    }
    title = title.replace(BULLET, '');
    // The preview is what the row says beyond its heading line: the course, sender and date line,
    // a lone date, bullets and action links ("Open") are the row's furniture, not the message.
    const body = row.cloneNode(true);
    for (const element of [...body.querySelectorAll('*')]) {
      const text = textOf(element);
      if (!body.contains(element)) continue;
      if (element.matches('time') || (metadata && text === normalize(metadata)) || ACTION.test(text) || /^[\u2022\u00b7\u25aa\u25e6\u2023*-]+$/.test(text))
        element.remove();
    }
    let bodyPreview = textOf(body).replace(BULLET, '');
    if (bodyPreview === title) bodyPreview = '';
    let publishedDateText = null;
    if (dateText) {
      const cleaned = normalize(dateText);
      const hasYear = /\b\d{4}\b/.test(cleaned);
      // The engine reads any text followed by a year as a date ("someday, 2026" is 1 January), so
      // a text without a year of its own gets one only when it names a month.
      const named = /\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\b/i.test(cleaned);
      const parsed = hasYear ? new Date(cleaned) : named ? new Date(cleaned + ', ' + now().getFullYear()) : new Date(NaN);
      publishedDateText = Number.isNaN(parsed.getTime()) ? cleaned : parsed.toISOString();
    }
    answer.messages.push({
      remoteIdentifier: match[1],
      title,
      bodyPreview,
      senderName,
      publishedDateText,
      isUnread: row.matches('.unread,[data-unread="true"]') || !!row.querySelector('.unread,[data-unread="true"]'),
      courseIdentifier: course ? course.remoteIdentifier : null,
      detailURL: url.href,
    });
  }
};

const LESSON_TIME = /(\d{1,2}:\d{2}\s*(?:AM|PM))\s*-\s*(\d{1,2}:\d{2}\s*(?:AM|PM))/i;
const MONTH_DAY = /(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\s+(\d{1,2})/i;
const pad = (number, width) => String(number).padStart(width, '0');
const midnight = (date) => new Date(date.getFullYear(), date.getMonth(), date.getDate());
const addDays = (date, days) => new Date(date.getFullYear(), date.getMonth(), date.getDate() + days);

const shortName = (name) => normalize(normalize(name).replace(/^HS\s+/i, '').replace(/\s*\(Grade\s+\d+\)\s*$/i, ''));
const removeFirst = (text, part) => {
  if (!part) return text;
  const at = text.toLowerCase().indexOf(part.toLowerCase());
  return at < 0 ? text : normalize(text.slice(0, at) + ' ' + text.slice(at + part.length));
};

const colourClass = (colour) => {
  let text = String(colour || '');
  let scale = 1;
  const spaced = /^color\((?:srgb|display-p3)\s/i.exec(text);
  if (spaced) {
    text = text.slice(spaced[0].length);
    scale = 255;
  }
  const numbers = (text.match(/[\d.]+/g) || []).map(Number);
  if (numbers.length < 3 || (numbers.length > 3 && numbers[3] < 0.1)) return null;
  const [r, g, b] = numbers.slice(0, 3).map((value) => value * scale);
  const spread = Math.max(r, g, b) - Math.min(r, g, b);
  if (spread < 4) return null;
  if (g > r + 3 && g > b + 3) return 'present';
  if (r > b + 10 && g > b + 5 && Math.abs(r - g) < 0.85 * spread) return 'late';
  if (r > g + 4 && r > b + 4 && Math.abs(g - b) < 0.65 * spread) return 'absent';
  return null;
};

const attendanceForCell = (cell) => {
  const lessons = [cell, ...cell.querySelectorAll('div,a,section')].filter(
    (element) => LESSON_TIME.test(textOf(element)) && element.getBoundingClientRect().height > 30,
  );
  for (const lesson of lessons) {
    const marks = ['data-attendance-status', 'data-status', 'aria-label', 'title'].map((name) => lesson.getAttribute(name) ?? '');
    const found = /\b(present|late|absent|unrecorded|not[-_ ]recorded|tbd)\b/i.exec([...marks, ...lesson.classList].join(' '));
    if (found) return /recorded|tbd/i.test(found[1]) ? 'unrecorded' : found[1].toLowerCase();
  }
  for (const lesson of [...lessons].reverse()) {
    const style = getComputedStyle(lesson);
    const found = colourClass(style.backgroundColor) || colourClass(style.borderTopColor);
    if (found) return found;
  }
  return 'unrecorded';
};

const readTimetable = async () => {
  const findTable = () =>
    [...document.querySelectorAll('table')].find((table) => {
      const text = table.innerText || table.textContent || '';
      return /\bPeriod\b/i.test(text) && /\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun)\b/i.test(text);
    });
  const table = await waitFor(findTable, 200, 8000);
  if (!table) throw new Error('Timetable has not loaded');

  const rows = [...table.querySelectorAll('tr')];
  const headers = rows.length ? [...rows[0].querySelectorAll('th,td')] : [];
  let rangeText = normalize(document.querySelector('input[aria-label*=date i],input[value*=" - "]')?.value);
  if (!rangeText) rangeText = normalize(document.querySelector('input[value*=" - "]')?.value);
  const yearMatch = /\b(20\d{2})\b/.exec(rangeText);
  const fallbackYear = yearMatch ? Number(yearMatch[1]) : now().getFullYear();
  const rangeMatch = /(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)[a-z]*\s+(\d{1,2}),?\s+(20\d{2})/i.exec(rangeText);
  const rangeStart = rangeMatch ? localDate(Number(rangeMatch[3]), MONTHS.indexOf(rangeMatch[1].toLowerCase()), Number(rangeMatch[2])) : null;

  // A week across New Year shows "Dec 31" and "Jan 1" under one range: each column takes the year
  // of its own day counted from the range's start, not the range's first year.
  const days = headers.slice(1).map((header, position) => {
    const named = MONTH_DAY.exec(textOf(header));
    if (named) {
      const year = rangeStart ? addDays(rangeStart, position).getFullYear() : fallbackYear;
      const date = localDate(year, MONTHS.indexOf(named[1].toLowerCase()), Number(named[2]));
      return { text: named[1] + ' ' + named[2] + ', ' + year, date };
    }
    if (rangeStart) {
      const date = addDays(rangeStart, position);
      return { text: date.getFullYear() + '-' + pad(date.getMonth() + 1, 2) + '-' + pad(date.getDate(), 2), date };
    }
    return null;
  });
  const dated = days.length > 0 && days.every((day) => day && day.date);

  let week = null;
  if (days.length >= 5 && dated && days[0].date.getDay() === 1)
    week = { periodStart: days[0].date.toISOString(), periodEnd: addDays(days[0].date, 7).toISOString() };

  const shortNames = courses.map((course) => shortName(course.name));
  const isPeriod = (row) => /^\d+$/.test(textOf(row.querySelector('th,td')));
  let complete = rows.some(isPeriod) && /\b20\d{2}\b/.test(rangeText) && dated;
  const contiguous = dated && days.every((day, index) => index === 0 || addDays(days[index - 1].date, 1).getTime() === day.date.getTime());

  const seen = new Set();
  for (const row of rows.slice(1)) {
    if (!isPeriod(row)) continue;
    const cells = [...row.querySelectorAll('th,td')];
    const period = textOf(cells[0]);
    if (cells.length !== days.length + 1) complete = false;
    for (let position = 1; position <= days.length && position < cells.length; position += 1) {
      const cell = cells[position];
      const cellText = textOf(cell);
      const time = LESSON_TIME.exec(cellText);
      if (!time) {
        if (cellText && !/^(—|-|free|no class)$/i.test(cellText)) complete = false;
        continue;
      }
      const details = normalize(cellText.replace(time[0], ' '));
      let best = -1;
      shortNames.forEach((name, index) => {
        if (name && details.toLowerCase().includes(name.toLowerCase()) && (best < 0 || name.length > shortNames[best].length)) best = index;
      });
      const course = best >= 0 ? courses[best] : null;
      const stripGrade = (text) => normalize(normalize(text.replace(/\bGrade\s+\d+\b/i, ' ')).replace(/^\d+\s+/, ''));
      const title = course ? shortNames[best] : stripGrade(details);
      const teacherNames = course
        ? unique(course.teacherNames.filter((name) => normalize(name) && details.toLowerCase().includes(normalize(name).toLowerCase())))
        : [];
      let rest = course ? removeFirst(details, shortNames[best]) : details;
      for (const name of course ? course.teacherNames : []) rest = removeFirst(rest, name);
      const place = stripGrade(rest) || null;
      const day = days[position - 1];
      const startClock = clockParts(time[1]);
      const endClock = clockParts(time[2]);
      const start = day.date && startClock && localDate(day.date.getFullYear(), day.date.getMonth(), day.date.getDate(), startClock.hours, startClock.minutes);
      const end = day.date && endClock && localDate(day.date.getFullYear(), day.date.getMonth(), day.date.getDate(), endClock.hours, endClock.minutes);
      if (!start || !end || !title) {
        complete = false;
        continue;
      }
      const remoteIdentifier = [day.text, period, course ? course.remoteIdentifier : title, normalize(time[1])].join('|');
      if (seen.has(remoteIdentifier)) continue;
      seen.add(remoteIdentifier);
      answer.schedule.push({
        remoteIdentifier,
        title,
        courseIdentifier: course ? course.remoteIdentifier : null,
        startDateText: start.toISOString(),
        endDateText: end.toISOString(),
        location: place,
        teacherNames,
        attendanceStatus: attendanceForCell(cell),
        detailURL: null,
      });
    }
  }
  if (complete && contiguous && !table.querySelector('[aria-busy="true"],.loading'))
    answer.scheduleCoverage = {
      start: midnight(days[0].date).toISOString(),
      end: addDays(days[days.length - 1].date, 1).toISOString(),
      isComplete: true,
    };
  return week;
};

const readAttendance = async (week) => {
  const HEADING = 'Weekly Class Attendance';
  const findHeading = () =>
    [...document.querySelectorAll('h1,h2,h3,h4,h5,h6,strong,p,span,div')].find(
      (element) => textOf(element) === HEADING && element.getBoundingClientRect().height > 0,
    );
  let heading = findHeading();
  if (!heading) {
    const toggle = [...document.querySelectorAll('button,[role="button"]')].find((element) =>
      /^(details)(\s+details)?$/i.test(normalize(element.hasAttribute('aria-label') ? element.getAttribute('aria-label') : element.textContent)),
    );
    // Opening the attendance details is the one click any reader makes on the site's controls.
    if (toggle) toggle.click();
    heading = await waitFor(findHeading, 100, 3000);
  }
  if (!heading) return null;
  let element = heading;
  for (let level = 0; element && level < 5; level += 1, element = element.parentElement) {
    const text = renderedTextOf(element);
    const at = text.indexOf(HEADING);
    const following = at < 0 ? '' : text.slice(at + HEADING.length, at + HEADING.length + 220);
    const counts = [...following.matchAll(/(\d+)\s*(Present|Late|Absent|Unrecorded|Not Recorded|TBD)\b/gi)];
    if (!counts.length) continue;
    const overview = { present: 0, late: 0, absent: 0, unrecorded: 0, periodStart: null, periodEnd: null, ...(week ?? {}) };
    for (const [, count, word] of counts) overview[/recorded|tbd/i.test(word) ? 'unrecorded' : word.toLowerCase()] += Number(count);
    return overview;
  }
  return null;
};

if (path.startsWith('/student/notifications')) await readMessages();
if (path.startsWith('/student/timetables')) {
  const week = await readTimetable();
  answer.attendanceOverview = await readAttendance(week);
}
return JSON.stringify(answer);
