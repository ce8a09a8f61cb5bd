// What the browser test measures on a phone: the processes' CPU time while the game stands still, the
// frames it draws then, how soon a tap is drawn, the bytes a visit transfers and how long a throttled
// first visit takes to its first frame.
'use strict';
const fs = require('fs');

const ticksPerSecond = 100;  // Linux's USER_HZ, in which /proc/<pid>/stat counts CPU time

// This test's chromium processes (every descendant of this node process) with their kind and CPU ticks.
function browserProcesses() {
  const children = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(name), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  const found = [];
  const visit = (pid) => {
    for (const child of children.get(pid) || []) {
      let kind = 'browser';
      try {
        const m = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${child.pid}/cmdline`, 'utf8'));
        if (m) kind = m[1];
      } catch (e) { /* gone meanwhile */ }
      found.push({ ...child, kind });
      visit(child.pid);
    }
  };
  visit(process.pid);
  return found;
}

// CPU ticks of the page's renderers and the GPU process.
function pageTicks() {
  return browserProcesses().filter((p) => p.kind === 'renderer' || p.kind === 'gpu-process')
    .reduce((sum, p) => sum + p.ticks, 0);
}

// Frames the game draws and the page's CPU (share of one core) over `ms` while nothing is touched.
async function idle(page, ms) {
  const frames0 = await page.evaluate(() => Module._soulstair_frames());
  const ticks0 = pageTicks();
  const start = Date.now();
  await page.waitForTimeout(ms);
  const frames = await page.evaluate(() => Module._soulstair_frames()) - frames0;
  const seconds = (Date.now() - start) / 1000;
  const cpu = (pageTicks() - ticks0) / ticksPerSecond / seconds;
  return { frames, cpu, seconds };
}

// Touches (x, y) and tells how many display refreshes passed before the game ran a frame for it (drawn
// when the picture changes), and how long after the touch that frame was.
async function tapToFrame(page, cdp, x, y) {
  await page.evaluate(() => {
    window.soulstairTap = null;
    window.addEventListener('touchstart', () => {
      const before = Module._soulstair_frames_run(), at = performance.now();
      let refreshes = 0;
      const look = () => {
        refreshes += 1;
        if (Module._soulstair_frames_run() > before) window.soulstairTap = { refreshes, ms: performance.now() - at };
        else if (refreshes < 60) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, { once: true });
  });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForFunction(() => window.soulstairTap, null, { timeout: 5000, polling: 50 });
  return page.evaluate(() => window.soulstairTap);
}

// Counts what the network brings to the page (bytes on the wire, as sent) from now on, and each
// response's content encoding by file name.
async function countTransfers(cdp) {
  await cdp.send('Network.enable');
  const seen = { bytes: 0, encodings: {} };
  const urls = new Map();
  cdp.on('Network.responseReceived', (e) => {
    urls.set(e.requestId, e.response.url);
    const headers = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    seen.encodings[new URL(e.response.url).pathname] = headers['content-encoding'] || 'none';
  });
  cdp.on('Network.loadingFinished', (e) => { seen.bytes += e.encodedDataLength; });
  return seen;
}

// The controls that take a press now, as the game lays them out (CSS pixels).
function controls(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._soulstair_controls())));
}

// Whether control `a` lies inside control `b` (a button inside a list row): no neighbours then.
function within(a, b) {
  return a.x >= b.x - 0.5 && a.y >= b.y - 0.5 && a.x + a.w <= b.x + b.w + 0.5 && a.y + a.h <= b.y + b.h + 0.5;
}

// The smallest control (its smaller side; of those wholly in view), the closest two neighbours (a control
// inside another is no neighbour of it), and the controls over the floor's cells (`floor`: the rectangle of the cells inside the
// wall ring).
function thumbSizes(list, floor) {
  let smallest = null, closest = null;
  const over = [];
  for (const a of list) {
    const side = Math.min(a.w, a.h);
    // A control partly scrolled out of its list is as large as the others once scrolled in.
    if (!a.clipped && (!smallest || side < smallest.side)) smallest = { side, name: a.name };
    for (const b of list) {
      if (a === b || within(a, b) || within(b, a)) continue;
      const gap = Math.max(b.x - (a.x + a.w), a.x - (b.x + b.w), b.y - (a.y + a.h), a.y - (b.y + b.h));
      if (!closest || gap < closest.gap) closest = { gap, names: `${a.name}/${b.name}` };
    }
    const inside = Math.min(a.x + a.w, floor.x + floor.w) - Math.max(a.x, floor.x) > 0.5 &&
                   Math.min(a.y + a.h, floor.y + floor.h) - Math.max(a.y, floor.y) > 0.5;
    if (inside) over.push(a.name);
  }
  return { smallest, closest, over };
}

module.exports = { idle, tapToFrame, countTransfers, browserProcesses, controls, thumbSizes };
