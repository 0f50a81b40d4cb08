// Whether the page is a signed-in student's page: a Boolean, not JSON.
return (
  document.readyState !== 'loading' &&
  location.pathname.startsWith('/student') &&
  !document.querySelector('input[type="password"]') &&
  !!document.querySelector('main, a[href*="/student/tasks_and_deadlines"], a[href*="/student/classes"]')
);
