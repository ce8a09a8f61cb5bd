// The browser version end to end, in Debian's chromium driven by playwright-core: a phone in landscape
// (800 x 360 CSS pixels at device scale 3: a 2400 x 1080 screen) with touch. It loads the page, waits
// for the first frame, types a nickname in the settings with the phone's keyboard, continues a stored
// run, moves the hero with a tap, opens an enemy's board with a long press, reloads into the same run,
// shows the portrait card, and starts again offline; a code typed in small letters is redeemed, a score
// sent to the page's own server is listed by the leaderboard, a held
// press on a move cell walks, a wall tap does nothing. It measures the first visit (bytes, compression,
// a throttled first frame), the rest while nothing moves, the frame after a tap and the game screen's
// controls against a thumb on both phone shapes (800 x 360 at 3 and 667 x 375 at 2).
// Screenshots of every step go to build/web-test/. Usage: scripts/web-test
'use strict';
const { chromium } = require('playwright-core');
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const measure = require('./measure');

const root = path.resolve(__dirname, '../..');
const shots = path.join(root, 'build/web-test');
const phone = { width: 800, height: 360 };
const scale = 3;

// The board as the camera frames it: 18 x 8 cells, wherever the interface's size puts them. The game
// tells where cell (0, 0) is and how large a cell is (learnBoard, once the game runs).
const board = { width: 18, height: 8 };
let geometry = null;
async function learnBoard(page) {
  geometry = await page.evaluate(() => JSON.parse(UTF8ToString(Module._soulstair_board())));
  return geometry;
}
function cellCentre(x, y) {
  const { unit } = geometry;
  return { x: geometry.x + (x + 0.5) * unit, y: geometry.y - (y + 0.5) * unit, unit };
}

// A PNG from the browser (8-bit RGB or RGBA, not interlaced) as RGBA pixels.
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
      if (body[8] !== 8 || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels };
}

// Mean difference (0-255) between a rectangle of one picture and a same-sized one (by default the
// same rectangle) of another, in CSS pixels.
function difference(a, b, rect, rectB = rect) {
  let sum = 0, n = 0;
  const w = Math.round(rect.w * scale), h = Math.round(rect.h * scale);
  const ax = Math.round(rect.x * scale), ay = Math.round(rect.y * scale);
  const bx = Math.round(rectB.x * scale), by = Math.round(rectB.y * scale);
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const i = ((ay + y) * a.width + ax + x) * 4, j = ((by + y) * b.width + bx + x) * 4;
      for (let k = 0; k < 3; ++k) sum += Math.abs(a.pixels[i + k] - b.pixels[j + k]);
      n += 3;
    }
  }
  return sum / n;
}
function cellRect(x, y) {
  const c = cellCentre(x, y);
  return { x: c.x - 0.35 * c.unit, y: c.y - 0.35 * c.unit, w: 0.7 * c.unit, h: 0.7 * c.unit };
}
const boardRect = () => {
  const a = cellCentre(0, board.height - 1), b = cellCentre(board.width - 1, 0);
  return { x: a.x - a.unit / 2, y: a.y - a.unit / 2, w: b.x - a.x + a.unit, h: b.y - a.y + a.unit };
};

const { check, finish } = require('./checks');

async function shot(page, name) {
  const file = path.join(shots, name);
  const buffer = await page.screenshot({ path: file });
  return decodePng(buffer);
}

async function waitForGame(page) {
  await page.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 60000, polling: 100 });
  await page.waitForTimeout(1500);  // the floor's entrance and its banner settle
}

// The stored settings as the game keeps them in the browser (the file in the IndexedDB-backed folder).
function readStore(page) {
  return page.evaluate(() => JSON.parse(FS.readFile('/persist/prefs.json', { encoding: 'utf8' })));
}

// A run of a seed whose first floor the floor catalogue lists, so the enemies' cells are known.
function catalogueRun(seed) {
  const line = fs.readFileSync(path.join(root, `tests/catalogue/seed_${seed}.jsonl`), 'utf8').split('\n')[0];
  const floor = JSON.parse(line);
  const run = { hpRate: 1, souls: [], heroId: 0, shieldPoint: 0, banList: [], resurrectionPoint: 0, seed,
                rndTimes: 0, level: 0, gold: 0, difficulty: 0, buffs: [], money: 0 };
  return { floor, text: JSON.stringify(run) };
}

// Puts a stored run into the browser's storage, as a game left on its floor would leave it, by a player
// who has seen the hints (none covers the board).
function storeRun(page, text) {
  return page.evaluate((run) => new Promise((resolve) => {
    let doc = { values: {} };
    try { doc = JSON.parse(FS.readFile('/persist/prefs.json', { encoding: 'utf8' })); } catch (e) { /* none yet */ }
    doc.values.mapData = [2, run];
    doc.values.tutorialIds = [2, JSON.stringify({ tutorialIds: Array.from({ length: 64 }, (_, i) => i) })];
    FS.writeFile('/persist/prefs.json', JSON.stringify(doc));
    FS.syncfs(false, resolve);
  }), text);
}

// Asks the page until `predicate` (run in the page, may be async) holds, for up to `ms`; false if it never does.
async function poll(page, predicate, ms = 30000) {
  for (const end = Date.now() + ms; Date.now() < end;) {
    if (await page.evaluate(predicate)) return true;
    await page.waitForTimeout(200);
  }
  return false;
}

const cloudTool = path.join(root, 'build/release/tools/soulstair-cloud');
const cloudDb = path.join(shots, 'cloud.sqlite');

// The page and its cloud from one origin (soulstair-cloud serve --web), its database and log in build/web-test/.
async function serve(port = '0') {
  const log = fs.openSync(path.join(shots, 'cloud.log'), 'a');
  const server = spawn(path.join(root, 'scripts/web-serve'), [port, cloudDb],
                       { stdio: ['ignore', 'pipe', log] });
  const url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (d) => { const m = /listening on (\S+)/.exec(String(d)); if (m) resolve(`http://${m[1]}/`); });
    server.on('exit', (code) => reject(new Error(`scripts/web-serve ended (${code})`)));
  });
  return { server, url };
}

// Stops the server and waits until it is gone: its kept-alive connections end with it.
function stopServer(server) {
  if (server.exitCode !== null || server.signalCode !== null) return Promise.resolve();
  const gone = new Promise((resolve) => server.once('exit', resolve));
  server.kill();
  return gone;
}

// A first visit on a slow phone (9 Mbit/s, 60 ms, the CPU four times slower) in a fresh browser: the
// time to the first frame, the bytes it took and the loading bar as the player sees it.
// The rectangle of the floor's cells (inside the wall ring), in CSS pixels.
function floorRect() {
  const a = cellCentre(1, board.height - 2), b = cellCentre(board.width - 2, 1);
  return { x: a.x - a.unit / 2, y: a.y - a.unit / 2, w: b.x - a.x + a.unit, h: b.y - a.y + a.unit };
}

// The game screen's controls against a thumb: at least 44 CSS px, 8 px apart, none over a floor cell.
// `enforced` false only reports (what the layout does not reach yet); `overBoard` false: a window, which
// may stand over the cells.
async function thumbCheck(page, where, enforced = true, overBoard = true) {
  await learnBoard(page);
  const list = await measure.controls(page);
  const { smallest, closest, over } = measure.thumbSizes(list, overBoard ? floorRect() : { x: 0, y: 0, w: 0, h: 0 });
  // A window with one control (an empty list's close button) has no neighbours to keep apart.
  const ok = list.length > 0 && smallest.side >= 44 && (!closest || closest.gap >= 8) && over.length === 0;
  const detail = `${list.length} controls, smallest ${smallest ? smallest.side.toFixed(1) : '-'} px (${smallest && smallest.name}), ` +
                 `closest ${closest ? `${closest.gap.toFixed(1)} px (${closest.names})` : '- (one control)'}, cell ${geometry.unit.toFixed(1)} px` +
                 (over.length ? `, over the floor: ${over.join(', ')}` : '');
  if (enforced) check(ok, `thumb-sized controls on ${where}`, detail);
  else console.log(`${ok ? 'ok  ' : 'note'} thumb-sized controls on ${where} (${detail})${ok ? '' : ' [below the floor, not enforced]'}`);
}

// Drags a finger on the page from one point to another in a few steps, as a swipe that scrolls a list.
async function swipe(cdp, x, fromY, toY) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y: fromY }] });
  for (let i = 1; i <= 8; ++i)
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y: fromY + (toY - fromY) * i / 8 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The centre of the control named `name`; a control scrolled out of its list's view, or only partly in
// it, is first brought into view by swiping the window's list up (on the row labels at the left, which take
// no press).
async function controlInView(page, cdp, name, screen) {
  for (let i = 0; i < 6; ++i) {
    const c = (await measure.controls(page)).find((control) => control.name === name);
    if (c && !c.clipped) return { x: c.x + c.w / 2, y: c.y + c.h / 2 };
    await swipe(cdp, screen.width * 0.2, screen.height * 0.75, screen.height * 0.35);
    await page.waitForTimeout(1200);  // the list glides to a stop
  }
  throw new Error(`no control ${name} in view`);
}

// A phone's browser with a fresh profile of its own (touch, the given CSS size and device scale), its first
// page, and how to close it and remove the profile.
async function openPhone(viewport, deviceScaleFactor) {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'soulstair-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader'],
    viewport, deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  try {
    return { context, page: context.pages()[0] || await context.newPage(), close };
  } catch (e) {
    await close();
    throw e;
  }
}

// The other phone shape (667 x 375 at scale 2, a 16:9 phone): the game screen's controls measured on a
// stored run's floor (the boards without their portraits there), with the fold group closed and open, and
// the main menu's settings, leaderboard, daily and past runs windows; the menu's "More games" opens the game's own page in
// the game's language with the deployment's store links.
async function otherPhone(url) {
  const { context, page, close } = await openPhone({ width: 667, height: 375 }, 2);
  try {
    await page.goto(url);
    await waitForGame(page);
    const tap = async (name) => {
      const c = (await measure.controls(page)).find((control) => control.name === name);
      if (!c) throw new Error(`no control ${name} on the screen`);
      await page.touchscreen.tap(c.x + c.w / 2, c.y + c.h / 2);
      await page.waitForTimeout(1500);
    };
    const opened = context.waitForEvent('page', { timeout: 10000 }).catch(() => null);
    await tap('recommend');
    const more = await opened;
    if (more) await more.waitForLoadState().catch(() => {});
    const moreText = more ? await more.evaluate(() => document.body.innerText).catch(() => '') : '';
    const moreLink = more ? await more.evaluate(() => (document.querySelector('main ul a') || {}).href || '').catch(() => '') : '';
    check(more && /\/store\?lang=en$/.test(more.url()) && /Where to play/.test(moreText) && moreLink === url,
          '"More games" opens the game\'s own page in its language with the store links',
          `${more ? more.url() : 'no page'}, link ${moreLink || 'none'}`);
    if (more) {
      await more.screenshot({ path: path.join(shots, '10c-more-games.png') }).catch(() => {});
      await more.close();
    }
    for (const [button, window] of [['setting', 'settings'], ['leaderboard', 'leaderboard'], ['daily', 'daily'],
                                    ['history', 'past-runs']]) {
      await tap(button);
      await page.screenshot({ path: path.join(shots, `10a-phone-667x375-${window}.png`) });
      await thumbCheck(page, `the ${window} window on a 667 x 375 phone`, true, false);
      await tap('close');
    }
    const run = catalogueRun(42);
    await storeRun(page, run.text);
    await page.reload();
    await waitForGame(page);
    await page.waitForTimeout(2500);
    await page.screenshot({ path: path.join(shots, '10-phone-667x375.png') });
    await thumbCheck(page, 'a 667 x 375 phone');
    const fold = (await measure.controls(page)).find((c) => c.name === 'foldBt');
    await page.touchscreen.tap(fold.x + fold.w / 2, fold.y + fold.h / 2);
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(shots, '10b-phone-667x375-fold-open.png') });
    await thumbCheck(page, 'a 667 x 375 phone with the fold group open');
    // The enemy's board beside the hero's (a long press on an enemy), the fold group put away.
    await page.touchscreen.tap(fold.x + fold.w / 2, fold.y + fold.h / 2);
    await page.waitForTimeout(800);
    const cdp = await context.newCDPSession(page);
    const enemy = cellCentre(run.floor.enemies[0].x, run.floor.enemies[0].y);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: enemy.x, y: enemy.y }] });
    await page.waitForTimeout(900);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(shots, '10d-phone-667x375-enemy-board.png') });
    const boards = (await measure.controls(page)).filter((c) => c.name === 'detail').length;
    check(boards >= 1, 'a long press on an enemy shows its board on a 667 x 375 phone', `${boards} info button(s)`);
    await thumbCheck(page, 'a 667 x 375 phone with the enemy\'s board');
  } finally {
    await close();
  }
}

async function throttledVisit(url) {
  const { context, page, close } = await openPhone(phone, scale);
  try {
    const cdp = await context.newCDPSession(page);
    const transfers = await measure.countTransfers(cdp);
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const bar = [];
    const start = Date.now();
    await page.goto(url, { waitUntil: 'commit' });
    for (let i = 0; i < 600; ++i) {
      const state = await page.evaluate(() => [document.body && document.body.dataset.state,
                                               parseFloat((document.getElementById('progress') || {}).style?.width || '0')]);
      if (state[0] === 'running') break;
      bar.push(state[1]);
      await page.waitForTimeout(100);
    }
    const seconds = (Date.now() - start) / 1000;
    const partway = bar.filter((w) => w > 0 && w < 100);
    const rising = bar.every((w, i) => i === 0 || w >= bar[i - 1]);
    return { seconds, megabytes: transfers.bytes / 1e6, encoding: transfers.encodings[Object.keys(transfers.encodings).find((f) => f.endsWith('.wasm'))],
             partway: partway.length, samples: bar.length, rising };
  } finally {
    await close();
  }
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  // The code a player was given, as the deployment added it.
  spawnSync(cloudTool, ['add-code', 'WEB-100', '100', '--uses', '1', '--db', cloudDb]);
  let { server, url } = await serve();
  const { context, page, close } = await openPhone(phone, scale);
  try {
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    const cdp = await context.newCDPSession(page);

    // 1. A fresh visit: the page loads and the game draws its first frame (the main menu: no run yet).
    // Everything comes compressed from the one server, and the visit stays within what a phone affords.
    const transfers = await measure.countTransfers(cdp);
    await page.goto(url);
    await waitForGame(page);
    const wasm = Object.keys(transfers.encodings).find((f) => f.endsWith('.wasm'));
    const encoding = wasm ? transfers.encodings[wasm] : 'none';
    check(/^(br|gzip)$/.test(encoding) && transfers.encodings['/'] === encoding,
          'the page and the game come compressed from the cloud\'s own server', `page ${transfers.encodings['/']}, game ${encoding}`);
    const megabytes = transfers.bytes / 1e6;
    check(megabytes <= 3.0, 'a first visit transfers at most 3.0 MB', `${megabytes.toFixed(2)} MB (goal 2.0)`);
    const first = await shot(page, '01-first-frame.png');
    const lit = difference(first, { width: first.width, pixels: Buffer.alloc(first.pixels.length) },
                           { x: 0, y: 0, w: phone.width, h: phone.height });
    check(lit > 10, 'the first frame is drawn', `mean brightness ${lit.toFixed(1)}`);
    const size = await page.evaluate(() => [canvas.width, canvas.height]);
    check(size[0] === phone.width * scale && size[1] === phone.height * scale, 'the canvas fills the screen at full density', size.join('x'));

    // 1b. The phone's keyboard types a nickname: main menu -> Settings, a tap on the nickname field gives
    // the page's hidden text box the focus (that raises the on-screen keyboard), what is typed there reaches
    // the field, Save stores it.
    // The controls where the game lays them out, by name.
    const centre = async (name) => {
      const c = (await measure.controls(page)).find((control) => control.name === name);
      if (!c) throw new Error(`no control ${name} on the screen`);
      return { x: c.x + c.w / 2, y: c.y + c.h / 2 };
    };
    const settingsButton = await centre('setting');
    await page.touchscreen.tap(settingsButton.x, settingsButton.y);
    await page.waitForTimeout(800);
    await thumbCheck(page, 'the settings window', true, false);
    const nickname = await centre('inputField'), save = await centre('saveButton');
    await page.touchscreen.tap(nickname.x, nickname.y);
    await page.waitForTimeout(300);
    const boxFocused = await page.evaluate(() => document.activeElement && document.activeElement.id === 'keyboard');
    check(boxFocused, 'a tap on a text field gives the page\'s text box the focus (the on-screen keyboard)');
    await page.keyboard.type('Asterx');
    await page.keyboard.press('Backspace');
    await page.waitForTimeout(300);
    await shot(page, '01b-keyboard-nickname.png');
    await page.touchscreen.tap(save.x, save.y);
    await page.waitForTimeout(500);
    const boxLeft = await page.evaluate(() => document.activeElement === null || document.activeElement.id !== 'keyboard');
    const named = (await readStore(page)).values.userName;
    const storedName = Array.isArray(named) ? named[1] : named;
    check(boxLeft && storedName === 'Aster', 'typing on the phone\'s keyboard and Save store the nickname',
          `stored ${JSON.stringify(storedName)}, text box let go ${boxLeft}`);

    // 1c. A reward code typed in small letters, as a phone keyboard starts it, is redeemed: the field shows
    // the capitals it sends, and the service (the page's own server) takes a use of the code.
    const codeField = await controlInView(page, cdp, 'inputCode', phone), redeem = await centre('redeem');
    await page.touchscreen.tap(codeField.x, codeField.y);
    await page.waitForTimeout(300);
    await page.keyboard.type('web-100');
    await page.waitForTimeout(300);
    await shot(page, '01c-code-typed.png');
    await page.touchscreen.tap(redeem.x, redeem.y);
    await page.waitForTimeout(1500);
    await shot(page, '01c-code-redeemed.png');
    const codes = spawnSync(cloudTool, ['codes', '--db', cloudDb], { encoding: 'utf8' }).stdout;
    check(/WEB-100\s+100\s+0\s+1\s/.test(codes), 'a reward code typed in small letters is redeemed', codes.trim().split('\n').pop());

    // 1d. A score sent to the page's own server is listed by the game's leaderboard, from the same origin.
    const sent = await page.evaluate(() => fetch('SetScore', {
      method: 'POST', headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ id: 'web-test-player', score: 4321, nickname: 'Aster', heroId: 0, souls: [] }),
    }).then((r) => r.status));
    const closeSettings = await centre('close');
    await page.touchscreen.tap(closeSettings.x, closeSettings.y);
    await page.waitForTimeout(800);
    const leaderboard = await centre('leaderboard');
    await page.touchscreen.tap(leaderboard.x, leaderboard.y);
    await page.waitForTimeout(2000);
    await shot(page, '01d-leaderboard.png');
    const rows = (await measure.controls(page)).filter((c) => c.name === 'RankRow').length;
    check(sent === 200 && rows === 1, 'a score sent to the page\'s own server is listed by the leaderboard', `SetScore ${sent}, ${rows} row(s)`);
    await thumbCheck(page, 'the leaderboard window', true, false);
    const closeBoard = await centre('close');
    await page.touchscreen.tap(closeBoard.x, closeBoard.y);
    await page.waitForTimeout(800);

    // A stored run of seed 42 is put into the browser's storage, as a game left on floor 1 would leave it
    // by a player who has seen the hints.
    const run = catalogueRun(42);
    await storeRun(page, run.text);

    // 2. Opening the page again continues that run on its first floor.
    await page.reload();
    await waitForGame(page);
    await page.waitForTimeout(2500);  // the start's reminders fade
    await learnBoard(page);
    const floor = await shot(page, '02-stored-run.png');
    // The browser may start the sound device by itself (headless does); held back, the first touch starts it.
    const sound = await page.evaluate(async () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context) await context.suspend();
      return context ? context.state : 'no sound device';
    });

    // 2b. On the hero's turn with nothing moving, the game rests: (almost) no frames, (almost) no CPU.
    const still = await measure.idle(page, 10000);
    check(still.frames <= 2 && still.cpu < 0.02, 'the game rests while nothing moves',
          `${still.frames} frames and ${(100 * still.cpu).toFixed(2)} % of a core (renderer + GPU) over ${still.seconds.toFixed(1)} s`);

    // 2c. Thumb-sized controls on the game screen: each at least 44 CSS px, 8 px from its neighbours, none
    // over a floor cell; with the fold group open too.
    await thumbCheck(page, 'the game screen');
    const fold = (await measure.controls(page)).find((c) => c.name === 'foldBt');
    await page.touchscreen.tap(fold.x + fold.w / 2, fold.y + fold.h / 2);
    await page.waitForTimeout(800);
    await shot(page, '02c-fold-group-open.png');
    await thumbCheck(page, 'the game screen with the fold group open');
    await page.touchscreen.tap(fold.x + fold.w / 2, fold.y + fold.h / 2);
    await page.waitForTimeout(800);

    // 3. A tap on the move cell beside the hero (who starts at 1,1) walks the hero there. The board lets
    // the first release after it is made pass without a command: a tap on the wall spends it.
    const wall = cellCentre(0, 0);
    const woken = await measure.tapToFrame(page, cdp, wall.x, wall.y);
    check(woken.refreshes === 1, 'a tap on the resting game is drawn at the next display refresh',
          `${woken.refreshes} refresh(es), ${woken.ms.toFixed(1)} ms`);
    await page.waitForTimeout(200);
    const target = cellCentre(2, 1);
    await page.touchscreen.tap(target.x, target.y);
    await page.waitForTimeout(1500);
    const moved = await shot(page, '03-tap-moves-hero.png');
    // The hero's cell is left, and the target cell now looks like the hero's cell did, not as it was.
    const leftStart = difference(moved, floor, cellRect(1, 1));
    const targetChanged = difference(moved, floor, cellRect(2, 1));
    const heroThere = difference(moved, floor, cellRect(2, 1), cellRect(1, 1));
    check(leftStart > 8 && targetChanged > 8 && heroThere < targetChanged / 2, 'a tap on a move cell moves the hero',
          `start cell changed ${leftStart.toFixed(1)}, target changed ${targetChanged.toFixed(1)}, target vs the hero's old cell ${heroThere.toFixed(1)}`);
    const soundAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    check(sound === 'suspended' && soundAfter === 'running', 'sound starts at the first touch', `${sound} -> ${soundAfter}`);

    // 4. A long press on an enemy shows its board.
    const enemy = run.floor.enemies[0];
    const at = cellCentre(enemy.x, enemy.y);
    const before = await shot(page, '04a-before-long-press.png');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y }] });
    await page.waitForTimeout(900);
    const held = await shot(page, '04-long-press-enemy-board.png');
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    // The enemy's board opens in the lower right corner, beside the hero's.
    const corner = { x: phone.width * 0.7, y: phone.height * 0.82, w: phone.width * 0.28, h: phone.height * 0.15 };
    const boardShown = difference(held, before, corner);
    check(boardShown > 20, 'a long press on an enemy shows its board', `lower right corner changed ${boardShown.toFixed(1)}`);

    // 4b. A press held on a move cell (longer than a long press) walks the hero there from (2, 1): with
    // nothing to show, a hold is a tap.
    await page.waitForTimeout(1000);
    const beforeHold = await shot(page, '04b-before-hold.png');
    const holdAt = cellCentre(2, 2);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: holdAt.x, y: holdAt.y }] });
    await page.waitForTimeout(700);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForTimeout(2500);
    const heldMove = await shot(page, '04c-hold-moves-hero.png');
    const heldThere = difference(heldMove, beforeHold, cellRect(2, 2), cellRect(2, 1));
    const heldLeft = difference(heldMove, beforeHold, cellRect(2, 1));
    check(heldLeft > 8 && heldThere < heldLeft / 2, 'a press held on a move cell moves the hero',
          `start cell changed ${heldLeft.toFixed(1)}, target vs the hero's old cell ${heldThere.toFixed(1)}`);

    // 4c. A tap on the wall below the hero, the hero's own cell the last one touched, does nothing (it used
    // to rest the hero and end the turn).
    const wallBelow = cellCentre(2, 0);
    await page.touchscreen.tap(wallBelow.x, wallBelow.y);
    await page.waitForTimeout(2000);
    const afterWall = await shot(page, '04d-wall-tap-does-nothing.png');
    const wallChange = difference(afterWall, heldMove, floorRect());
    check(wallChange < 1, 'a tap on the wall does nothing', `the floor's cells changed by ${wallChange.toFixed(2)}`);

    // 5. Reloading continues the stored run: the same floor is back.
    await page.reload();
    await waitForGame(page);
    const reloaded = await shot(page, '05-reload-continues.png');
    const sameFloor = difference(reloaded, floor, floorRect());
    const store = await readStore(page);
    const stored = store.values.mapData && JSON.parse(store.values.mapData[1]);
    check(sameFloor < 6 && stored && stored.seed === 42, 'a reload continues the stored run', `board differs by ${sameFloor.toFixed(1)}, stored seed ${stored && stored.seed}`);

    // The browser's own gestures stay off the game: no long-press menu, no scrolling, no zoom.
    const gestures = await page.evaluate(() => {
      const cancelled = (e) => { canvas.dispatchEvent(e); return e.defaultPrevented; };
      const style = getComputedStyle(canvas);
      return {
        menu: cancelled(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
        scroll: cancelled(new TouchEvent('touchmove', { bubbles: true, cancelable: true })),
        touchAction: style.touchAction,
        zoom: /user-scalable=no/.test(document.querySelector('meta[name=viewport]').content),
      };
    });
    check(gestures.menu && gestures.scroll && gestures.touchAction === 'none' && gestures.zoom,
          'no long-press menu, scrolling or zoom over the game', JSON.stringify(gestures));

    // 6. Held upright, the page asks to turn the phone.
    await page.setViewportSize({ width: phone.height, height: phone.width });
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, '06-portrait-card.png') });
    const card = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    check(card === 'flex', 'portrait shows the turn-your-phone card', card);
    await page.setViewportSize(phone);

    // 7. With the service worker holding the game, it starts without a network.
    const controlled = await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      return !!reg.active && !!navigator.serviceWorker.controller;
    });
    await stopServer(server);
    await context.setOffline(true);
    await page.reload();
    await waitForGame(page);
    const offline = await shot(page, '07-offline.png');
    const offlineFloor = difference(offline, floor, floorRect());
    check(controlled && offlineFloor < 6, 'it starts offline after the first visit', `worker in control ${controlled}, board differs by ${offlineFloor.toFixed(1)}`);

    // 8. A new build replaces the cache: its worker installs beside the old one, takes over once the old
    // game's page is closed, and the old cache is gone.
    await context.setOffline(false);
    const port = new URL(url).port;
    ({ server } = await serve(port));
    const worker = path.join(root, 'build/web/sw.js');
    const built = fs.readFileSync(worker, 'utf8');
    let replaced = false;
    try {
      fs.writeFileSync(worker, built.replace(/const CACHE = 'soulstair-([^']*)'/, "const CACHE = 'soulstair-$1-next'"));
      const oldCaches = await page.evaluate(() => caches.keys());
      await page.evaluate(async () => { const reg = await navigator.serviceWorker.getRegistration(); await reg.update(); });
      const installed = await poll(page, async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        return !!reg.waiting;
      });
      await page.close();
      // The browser may still count the closed page for a moment: the player's next visit or the one after.
      let next = null;
      for (let visit = 0; visit < 3 && installed && !replaced; ++visit) {
        if (next) await next.close();
        await new Promise((resolve) => setTimeout(resolve, 1000));
        next = await context.newPage();
        next.on('pageerror', (e) => errors.push(e.message));
        await next.goto(url);
        await waitForGame(next);
        replaced = await poll(next, async () => {
          const keys = await caches.keys();
          return keys.length === 1 && keys[0].endsWith('-next');
        }, 5000);
      }
      const newCaches = next ? await next.evaluate(() => caches.keys()) : [];
      check(replaced, 'a new build replaces the cache', `${oldCaches.join(',')} -> ${newCaches.join(',')}`);
    } finally {
      fs.writeFileSync(worker, built);
    }

    // 9. The 16:9 phone.
    await otherPhone(url);

    // 10. A first visit on a slow phone line with a slow processor.
    const slow = await throttledVisit(url);
    check(slow.seconds <= 12, 'a first visit at 9 Mbit/s, 60 ms and the CPU slowed x4 draws its first frame in time',
          `${slow.seconds.toFixed(1)} s (goal 4 s), ${slow.megabytes.toFixed(2)} MB ${slow.encoding}`);
    check(slow.partway > 0 && slow.rising, 'the loading bar moves from the first bytes to the last',
          `${slow.partway} of ${slow.samples} looks part-way, never going back: ${slow.rising}`);

    // The cloud's address is not this page's: unreachable or refusing the page's origin, it is the game's
    // degraded online path, not a fault of the page.
    const unexpected = errors.filter((e) => !/ScriptProcessorNode|Failed to load resource|net::ERR|CORS policy/.test(e));
    check(unexpected.length === 0, 'no errors on the page', unexpected.join(' | '));
  } finally {
    await close();
    await stopServer(server);
  }
  finish('web-test');
}

// The helpers other browser checks use (turn-reload.js); run directly, this is the end-to-end test.
module.exports = { root, shots, phone, scale, board, learnBoard, cellCentre, decodePng, difference, boardRect,
                   waitForGame, readStore, storeRun, serve, stopServer, openPhone };
if (require.main === module) main().catch((e) => { console.error(e); process.exit(1); });
