// readInstructions: a teacher's instructions on a task page (a document or an inert fragment).
const IGNORED = 'nav,aside,footer,form,script,style,template,button,input,[hidden],[aria-hidden="true"],.comments,.submission';
const HEADINGS = 'h1,h2,h3,h4,h5,h6,dt,legend,[role="heading"]';
const LINES = 'p,div,article,section,blockquote,dd,li,h1,h2,h3,h4,h5,h6';
const FIELD_PARTS = 'p,div,dd,article,section,ul,ol,blockquote';
const MARKERS =
  '[data-task-description],[data-task-instructions],.task-description,.task-instructions,.assignment-description,' +
  '.f-task-description,.f-task-instructions,[data-testid="task-description"],[data-testid="task-instructions"]';
const LABEL = /^(description|instructions|task description|task instructions|assignment description|任务说明|作业说明|任务描述|任務說明|作業說明|任務描述)\s*[:：]?$/i;
const LONGEST_INSTRUCTIONS = 12000;

const isLabel = (element) => LABEL.test(String(element.textContent ?? '').trim());

const readText = (node) => {
  if (node.nodeType === Node.TEXT_NODE) return node.nodeValue.replace(/\s+/g, ' ');
  if (node.nodeType !== Node.ELEMENT_NODE || node.matches(IGNORED)) return '';
  if (node.localName === 'br') return '\n';
  if (node.matches(HEADINGS) && isLabel(node)) return '';
  let text = '';
  for (const child of node.childNodes) text += readText(child);
  return node.matches(LINES) ? '\n' + text + '\n' : text;
};

const textOfNodes = (nodes) =>
  nodes.map(readText).join('\n').split('\n').map((line) => line.trim()).filter(Boolean).join('\n').trim();

const usable = (text) => text.length > 0 && text.length <= LONGEST_INSTRUCTIONS && !LABEL.test(text);

const readInstructions = (root) => {
  if (hasPasswordField(root)) return null;
  const content = root.querySelector('main,#main-content,[role="main"]') || root.body || root;
  if (!content) return null;
  const candidates = function* () {
    for (const heading of content.querySelectorAll('.core-task-details > .h4')) {
      if (heading.closest(IGNORED) || !isLabel(heading)) continue;
      const field = heading.nextElementSibling?.querySelector('[data-controller~="rte-preview"]');
      if (field && !field.closest(IGNORED)) yield [field];
    }
    for (const marked of content.querySelectorAll(MARKERS)) if (!marked.closest(IGNORED)) yield [marked];
    for (const label of content.querySelectorAll(HEADINGS + ',.field-label,.control-label')) {
      if (label.closest(IGNORED) || !isLabel(label)) continue;
      const collected = [];
      for (let sibling = label.nextElementSibling; sibling && collected.length < 12; sibling = sibling.nextElementSibling) {
        if (!sibling.matches(FIELD_PARTS) || sibling.matches(IGNORED) || sibling.querySelector(HEADINGS + ',form')) break;
        collected.push(sibling);
        // A container holds the whole field; only loose paragraphs run on.
        if (!sibling.matches('p,blockquote')) break;
      }
      yield collected;
    }
  };
  for (const nodes of candidates()) {
    const text = textOfNodes(nodes);
    if (usable(text)) return text;
  }
  return null;
};
