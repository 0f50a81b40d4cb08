// Every task list page of the sync fetched at once; pages it cannot read are left to single loads.
const requests = Array.isArray(taskRequests) ? taskRequests : [];

const readRequest = async (request) => {
  const fallback = { index: request?.index, pageRecognized: false, records: [] };
  const guard = abortAfter(5000);
  try {
    const url = parseURL(request?.path);
    if (!isStudentPage(url)) return fallback;
    const response = await fetch(url.href, {
      method: 'GET',
      credentials: 'same-origin',
      redirect: 'follow',
      headers: { Accept: 'text/html,application/xhtml+xml' },
      signal: guard.signal,
    });
    if (!response.ok) return fallback;
    const finalURL = parseURL(response.url || url.href);
    if (!isStudentPage(finalURL)) return fallback;
    const parsed = parseTasksDocument(parseDocument(await response.text()), finalURL.pathname, String(request?.sourceView ?? '').toLowerCase());
    return { index: request?.index, pageRecognized: parsed.pageRecognized, records: parsed.records };
  } catch {
    return fallback;
  } finally {
    guard.dispose();
  }
};

return JSON.stringify(await runWorkers(requests, 6, readRequest));
