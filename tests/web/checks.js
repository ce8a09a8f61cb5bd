// The browser tests' checks: each prints ok or FAIL with its figures; the closing line counts them.
'use strict';

const passed = [];
const failures = [];

function check(ok, what, detail) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  (ok ? passed : failures).push(what);
}

// Prints "NAME: N passed, M failed" and ends the process, failing when any check failed.
function finish(name) {
  console.log(`${name}: ${passed.length} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

module.exports = { check, finish, failures };
