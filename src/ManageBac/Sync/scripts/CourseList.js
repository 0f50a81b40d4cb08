// The class list "/student/classes/my" with its pagination: every course the student takes, up to
// `courseLimit` of them in the list's order; the others are only counted.
const CLASS_PATH = /^\/student\/classes\/([^/?#]+)\/?$/;
const PROGRAMME = '[class*=programme],[class*=program],[class*=year-group],[data-testid*=programme],nav[aria-label*=breadcrumb]';

const classIdentifier = (href, base) => {
  const url = parseURL(href, base);
  const match = url && CLASS_PATH.exec(url.pathname);
  return match ? match[1] : null;
};

// The smallest ancestor that is one course's card: one class path, mentions units and tasks, short.
const courseContainer = (link) => {
  let node = link.parentElement;
  for (let level = 0; node && level < 8; level += 1, node = node.parentElement) {
    const paths = new Set();
    for (const other of node.querySelectorAll('a[href]')) {
      const identifier = classIdentifier(other.getAttribute('href'));
      if (identifier !== null) paths.add(identifier);
    }
    const text = textOf(node);
    if (paths.size === 1 && /\bUnits?\b/i.test(text) && /\bTasks?\b/i.test(text) && text.length < 2500) return node;
  }
  return link.closest('article,li,tr,[class*=card]') || link.parentElement;
};

const LIMIT = Number.isInteger(courseLimit) && courseLimit > 0 ? courseLimit : Infinity;
const listed = new Set();

const readCourses = (doc, base, courses) => {
  if (hasPasswordField(doc)) throw new Error('Course session expired');
  const content = doc.querySelector('main') || doc.body;
  if (!content) return;
  for (const link of content.querySelectorAll('a[href]')) {
    if (link.closest('nav,aside,header')) continue;
    const url = parseURL(link.getAttribute('href'), base);
    const match = url && CLASS_PATH.exec(url.pathname);
    if (!match || url.origin !== location.origin) continue;
    const identifier = match[1];
    if (['all', 'my'].includes(identifier.toLowerCase())) continue;
    const name = textOf(link);
    if (!name || /^(classes|browse all classes|my classes)$/i.test(name)) continue;
    listed.add(identifier);
    // Past the limit a course is counted, not read: its card's walk up the tree is what costs.
    if (!courses.has(identifier) && courses.size >= LIMIT) continue;
    const teachers = [...courseContainer(link).querySelectorAll('a[href^="javascript:void"],[class*=teacher],[data-role=teacher]')]
      .map(textOf)
      .filter((text) => text && !/^(more information|classes?|units?|tasks?|updates?)$/i.test(text));
    const earlier = courses.get(identifier);
    courses.set(identifier, {
      remoteIdentifier: identifier,
      name: earlier && earlier.name.startsWith('HS ') ? earlier.name : name,
      teacherNames: unique([...(earlier ? earlier.teacherNames : []), ...teachers]),
      detailURL: url.href,
      programmeText: null,
    });
  }
};

const courses = new Map();
readCourses(document, location.href, courses);

const pages = unique(
  [...document.querySelectorAll('a[href*="/student/classes/my?page="]')]
    .map((link) => parseURL(link.getAttribute('href')))
    .filter((url) => url && url.origin === location.origin && url.pathname === '/student/classes/my')
    .map((url) => url.href),
);
if (pages.length > 10) throw new Error('Course pagination limit exceeded');

const fetched = await Promise.allSettled(
  pages.map((page) => fetchHTML(page, { accept: 'text/html', milliseconds: 6000 })),
);
if (fetched.some((outcome) => outcome.status !== 'fulfilled')) throw new Error('Course pagination failed');
for (const { value } of fetched) {
  const page = parseDocument(value.text);
  const finalURL = parseURL(value.url);
  if (hasPasswordField(page) || !finalURL || !finalURL.pathname.startsWith('/student/classes'))
    throw new Error('Course session expired');
  readCourses(page, finalURL.href, courses);
}

const content = document.querySelector('main') || document.body;
if (courses.size === 0 && !/my classes|no classes|我的课程|我的班级|暂无课程/i.test(textOf(content)))
  throw new Error('Unrecognized course page');

const list = [...courses.values()];
const programme = textOf(content?.querySelector(PROGRAMME)) || list.map((course) => course.name).join(' ') || null;
return JSON.stringify({ programmeText: programme, courses: list, listedCourseCount: listed.size });
