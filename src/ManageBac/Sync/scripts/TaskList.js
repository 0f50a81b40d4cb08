// The task list page shown in the web view, once its results have stopped changing.
const view = String(sourceView ?? '').toLowerCase();
const content = document.querySelector('main, #main-content');
if (!content || hasPasswordField(document)) return JSON.stringify({ records: [], pageRecognized: false });

let previous = '';
let steady = 0;
for (let pass = 0; pass < 10 && steady < 3; pass += 1) {
  await sleep(250);
  const scores = [...content.querySelectorAll('.task-score,.f-task-score')].map(textOf).join('|');
  steady = scores === previous ? steady + 1 : 0;
  previous = scores;
}
return JSON.stringify(parseTasksDocument(document, location.pathname, view));
