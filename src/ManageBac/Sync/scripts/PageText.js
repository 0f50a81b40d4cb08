// Shared helpers of the school-site readers. Every reader runs in the application's isolated
// world, so the site's own globals (an overridden fetch, JSON or Promise) never reach these.

const normalize = (value) => String(value ?? '').replace(/\s+/g, ' ').trim();

const textOf = (element) => normalize(element?.textContent);

// innerText is the rendered text on the live page; parsed documents have no layout, so fall back.
const renderedTextOf = (element) => normalize(element ? element.innerText || element.textContent : '');

const absolute = (href, base) => {
  try {
    return new URL(String(href ?? ''), base || location.origin).href;
  } catch {
    return '';
  }
};

const parseURL = (href, base) => {
  try {
    return new URL(String(href ?? ''), base || location.origin);
  } catch {
    return null;
  }
};

// Pages are only ever followed on the school's own origin and inside its student area.
const isStudentPage = (url) => !!url && url.origin === location.origin && url.pathname.startsWith('/student/');

const hasPasswordField = (root) => !!root.querySelector('input[type="password"]');

const unique = (values) => [...new Set(values)];

// The program's factor on every wait for the site (1 unless it says otherwise).
const paced = (milliseconds) => milliseconds * (typeof patience === 'number' && patience > 0 ? patience : 1);

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, paced(milliseconds)));

// The caller's clock: the program passes its own time so that year guesses follow it.
const now = () => new Date(typeof nowMilliseconds === 'number' ? nowMilliseconds : Date.now());

const MONTHS = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];

// A local date from its parts, or null when the parts name no such day or time.
const localDate = (year, month, day, hours = 0, minutes = 0) => {
  const date = new Date(year, month, day, hours, minutes);
  if (Number.isNaN(date.getTime()) || date.getFullYear() !== year || date.getMonth() !== month || date.getDate() !== day)
    return null;
  return date;
};

// Hours of a clock text such as "9:05 AM" or "14:30"; null when it is not a clock time.
const clockParts = (text) => {
  const match = /^(\d{1,2}):(\d{2})\s*(AM|PM)?$/i.exec(normalize(text));
  if (!match) return null;
  let hours = Number(match[1]);
  const minutes = Number(match[2]);
  if (minutes > 59) return null;
  if (match[3]) {
    if (hours < 1 || hours > 12) return null;
    hours = (hours % 12) + (/pm/i.test(match[3]) ? 12 : 0);
  } else if (hours > 23) {
    return null;
  }
  return { hours, minutes };
};

// Qt's engine has neither AbortSignal.timeout nor AbortSignal.any: one signal that aborts after
// `milliseconds` or when any of `parents` aborts. dispose() clears the timer and the listeners.
const abortAfter = (milliseconds, ...parents) => {
  const controller = new AbortController();
  const abort = () => controller.abort();
  const timer = setTimeout(abort, milliseconds);
  const live = parents.filter(Boolean);
  for (const parent of live) {
    if (parent.aborted) abort();
    else parent.addEventListener('abort', abort, { once: true });
  }
  return {
    signal: controller.signal,
    dispose() {
      clearTimeout(timer);
      for (const parent of live) parent.removeEventListener('abort', abort);
    },
  };
};

// GET with the site's cookies; the body is read under the same timer. Fails on an unsuccessful answer.
const fetchHTML = async (url, { accept, milliseconds }) => {
  const guard = abortAfter(milliseconds);
  try {
    const response = await fetch(url, {
      method: 'GET',
      credentials: 'same-origin',
      redirect: 'follow',
      headers: { Accept: accept },
      signal: guard.signal,
    });
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const text = await response.text();
    return { text, url: response.url || String(url) };
  } finally {
    guard.dispose();
  }
};

// Parsed pages are inert: their scripts never run and nothing of them loads.
const parseDocument = (text) => new DOMParser().parseFromString(String(text), 'text/html');

// Runs `work` over `items` with at most `limit` workers (at least one); answers keep the item order.
const runWorkers = async (items, limit, work) => {
  const answers = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      answers[index] = await work(items[index], index);
    }
  };
  await Promise.all(Array.from({ length: Math.max(1, Math.min(limit, items.length)) }, worker));
  return answers;
};

// Checks `test` at once and then every `every` ms until it answers something or `within` ms passed.
const waitFor = async (test, every, within) => {
  const start = performance.now();
  for (;;) {
    const value = test();
    if (value) return value;
    if (performance.now() - start >= paced(within)) return value;
    await sleep(every);
  }
};
