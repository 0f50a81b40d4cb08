// Scrolls the notification list until the site has loaded the whole history. Only scrolls:
// none of the list's controls (mark as read, star) is ever clicked.
const LINKS = 'a[href*="/student/notifications/"]';
const started = performance.now();
const elapsed = () => performance.now() - started;

let pane = null;
for (;;) {
  if (hasPasswordField(document)) throw new Error('Login expired');
  pane = document.querySelector('.mn-timeline-wrapper');
  if (pane && pane.querySelector(LINKS)) break;
  if (/no notifications|no messages/i.test(textOf(document.querySelector('main, #main-content')))) return JSON.stringify(true);
  if (elapsed() >= paced(8000)) throw new Error('Notification list not recognized');
  await sleep(120);
}

const remembered = pane.scrollTop;
try {
  for (let batch = 0; batch < 500; batch += 1) {
    if (elapsed() > paced(45000)) throw new Error('Notification history timed out');
    const before = pane.querySelectorAll(LINKS).length;
    pane.scrollTop = Math.max(0, pane.scrollHeight - pane.clientHeight);
    pane.dispatchEvent(new Event('scroll', { bubbles: true }));
    let grew = false;
    for (let check = 0; check < 25 && !grew; check += 1) {
      await sleep(120);
      if (!pane.isConnected || hasPasswordField(document)) throw new Error('Notification session changed');
      grew = pane.querySelectorAll(LINKS).length > before;
    }
    if (grew) continue;
    if (pane.querySelector('[aria-busy="true"], .loading, .spinner, [role="alert"]'))
      throw new Error('Notification history did not finish loading');
    return JSON.stringify(true);
  }
  throw new Error('Notification history limit exceeded');
} finally {
  if (pane.isConnected) pane.scrollTop = remembered;
}
