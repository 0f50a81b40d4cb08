// The instructions of the task page loaded in the web view: a text or null, not JSON.
return readInstructions(document);
