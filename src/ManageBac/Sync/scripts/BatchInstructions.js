// Up to 24 task pages fetched within one time budget; every page attempted gives an entry.
const TASK_PAGE = /^\/student\/(?:classes\/[0-9]+\/(?:core_tasks|tasks)|tasks)\/[0-9]+$/;
const LONGEST_PAGE = 1500000;
const addresses = (Array.isArray(taskURLs) ? taskURLs : []).slice(0, 24);
const budget = abortAfter(Number(budgetMilliseconds) || 0);
const entries = [];
let next = 0;

const fetchPage = (address, signal) =>
  fetch(address, { method: 'GET', credentials: 'same-origin', redirect: 'manual', headers: { Accept: 'text/html' }, signal });

const readPage = async (url) => {
  const request = abortAfter(3500, budget.signal);
  try {
    let response = await fetchPage(url.href, request.signal);
    if (response.type === 'opaqueredirect') response = await fetchPage(url.href + '/', request.signal);
    const declared = Number(response.headers.get('content-length') || 0);
    if (!response.ok || !/text\/html/i.test(response.headers.get('content-type') || '') || declared > LONGEST_PAGE) return null;
    const text = await response.text();
    if (text.length > LONGEST_PAGE) return null;
    const template = document.createElement('template');
    template.innerHTML = text;
    return readInstructions(template.content);
  } catch {
    return null;
  } finally {
    request.dispose();
  }
};

const worker = async () => {
  while (next < addresses.length && !budget.signal.aborted) {
    const url = new URL(String(addresses[next++]));
    if (url.origin !== location.origin || !TASK_PAGE.test(url.pathname) || url.search || url.hash || url.username || url.password)
      continue;
    const instructions = await readPage(url);
    entries.push({ url: url.href, instructions });
  }
};

try {
  await Promise.all(Array.from({ length: 6 }, worker));
} finally {
  budget.dispose();
}
return JSON.stringify(entries);
