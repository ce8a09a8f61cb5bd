// Reloading the page in the middle of a floor continues at the very turn: on floor 1 (which stores no
// floor-entrance run) and on floor 3, the hero walks and the enemies answer, then the page is reloaded, and
// the hero, every enemy and every counter are where they were (the stored turn is the same record, and the
// board looks the same). Run by scripts/web-test after e2e.js, with its helpers; screenshots in build/web-test/.
'use strict';
const fs = require('fs');
const path = require('path');
const web = require('./e2e');

const { check, finish } = require('./checks');

async function storedTurn(page) {
  const store = await web.readStore(page);
  return store.values.turnData ? store.values.turnData[1] : null;
}

// A run of seed 42 put into the browser's storage at the entrance of floor `level` + 1, then the page opened
// again: the run continues there.
async function startRun(page, level) {
  const catalogue = fs.readFileSync(path.join(web.root, 'tests/catalogue/seed_42.jsonl'), 'utf8').split('\n');
  const run = { hpRate: 1, souls: [], heroId: 0, shieldPoint: 0, banList: [], resurrectionPoint: 0, seed: 42,
                rndTimes: level === 0 ? 0 : JSON.parse(catalogue[level - 1]).rndTimes, level, gold: 0,
                difficulty: 0, buffs: [], money: 0 };
  await web.storeRun(page, JSON.stringify(run));
  await page.reload();
  await web.waitForGame(page);
  await web.learnBoard(page);
  await page.waitForTimeout(1500);  // the start's reminders go
}

async function tap(page, x, y) {
  const at = web.cellCentre(x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// Walks the hero step by step to a free cell beside it (the first release after the board is made is spent on
// the wall), each step done once the hero is asked again: the enemies have answered and the turn is stored.
async function play(page, steps) {
  await tap(page, 0, 0);
  await page.waitForTimeout(300);
  for (let i = 0; i < steps; ++i) {
    const asked = await storedTurn(page);
    const turn = JSON.parse(asked);
    const hero = turn.actors.find((a) => a.kind === 'hero');
    const taken = new Set(turn.actors.concat(turn.buildings).map((p) => `${p.x},${p.y}`));
    const next = [[hero.x + 1, hero.y], [hero.x, hero.y + 1], [hero.x - 1, hero.y], [hero.x, hero.y - 1]]
      .find(([x, y]) => x >= 1 && y >= 1 && x <= 16 && y <= 6 && !taken.has(`${x},${y}`));
    if (!next) break;
    await tap(page, next[0], next[1]);
    for (let wait = 0; wait < 60 && (await storedTurn(page)) === asked; ++wait) await page.waitForTimeout(250);
    await page.waitForTimeout(1500);
  }
}

// The stored turn as the floor stands, without the count of the run record's commands: a continued run's
// record notes the resume as one more command, so that count grows by one across a reload.
function floorOf(text) {
  if (!text) return text;
  const { commands, ...floor } = JSON.parse(text);
  return JSON.stringify(floor);
}

function pieces(text) {
  return JSON.parse(text).actors.map((a) => `${a.kind} ${a.id} at ${a.x},${a.y} hp ${a.hpRate} ap ${a.ap}`).join('; ');
}

async function reloadCheck(page, level) {
  const floor = level + 1;
  await startRun(page, level);
  const start = await storedTurn(page);
  await play(page, 3);
  const before = await storedTurn(page);
  const stored = before && JSON.parse(before);
  check(stored && before !== start && stored.run.level === level, `floor ${floor}: the turns played are stored`,
        stored ? `floor ${stored.run.level + 1}: ${pieces(before)}` : 'nothing stored');
  const pictureBefore = web.decodePng(await page.screenshot({ path: path.join(web.shots, `reload-floor${floor}-before.png`) }));
  await page.reload();
  await web.waitForGame(page);
  await page.waitForTimeout(1500);
  const pictureAfter = web.decodePng(await page.screenshot({ path: path.join(web.shots, `reload-floor${floor}-after.png`) }));
  const after = await storedTurn(page);
  const same = floorOf(after) === floorOf(before);
  check(same, `floor ${floor}: after a reload the hero, the enemies and every counter are where they were`,
        same ? pieces(after) : `before: ${before && pieces(before)}; after: ${after && pieces(after)}`);
  const changed = web.difference(pictureBefore, pictureAfter, web.boardRect());
  check(changed < 6, `floor ${floor}: the board looks as it did before the reload`, `mean difference ${changed.toFixed(1)}`);
}

// A phone's browser of its own for each floor: a fresh profile, so the run put into its storage is the only one.
async function withBrowser(url, use) {
  const { page, close } = await web.openPhone(web.phone, web.scale);
  try {
    await page.goto(url);
    await web.waitForGame(page);
    await use(page);
  } finally {
    await close();
  }
}

async function main() {
  fs.mkdirSync(web.shots, { recursive: true });
  const { server, url } = await web.serve();
  try {
    for (const level of [0, 2]) await withBrowser(url, (page) => reloadCheck(page, level));
  } finally {
    await web.stopServer(server);
  }
  finish('turn-reload');
}

main().catch((e) => { console.error(e); process.exit(1); });
