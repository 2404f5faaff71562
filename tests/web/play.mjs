// The browser test: plays the browser build in Debian's chromium (headless, a phone's viewport with
// touch and a device pixel ratio of 2) the way a player would, by touch.
//   node tests/web/play.mjs --url http://127.0.0.1:PORT/ --out DIR [--desktop-picture FILE]
// First start: the notice is answered with a tap, the browser's back button on the ready screen
// brings the quit question (and the page stays), Start is tapped, and the run button is held and let
// go with touches, as the advising bot (?autoplay=advise: it presses nothing) says is safe, until day 1
// is cleared. Then the page is loaded again and must find that progress in IndexedDB.
// Pictures (ready.png, round.png, day-cleared.png) and figures.json go to DIR.
import { createRequire } from 'node:module';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { cellMeans, colourCount, decodePng } from './png.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const url = args.url || 'http://127.0.0.1:8016/';
const out = args.out || 'build/web-test/out';
mkdirSync(out, { recursive: true });
const require = createRequire(path.resolve(process.env.ET_NODE_MODULES || 'build/web-test/node_modules') + '/');
const { chromium } = require('playwright-core');

const DPR = 2, VIEW = { width: 390, height: 844 };
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: DPR, hasTouch: true, isMobile: true });
const page = await context.newPage();
const logs = [];
page.on('console', (m) => logs.push(m.text()));
page.on('pageerror', (e) => logs.push('page error: ' + e.message));
const cdp = await context.newCDPSession(page);

const state = () => page.evaluate(() => (window.Module && Module.calledRun && Module._et_page_state ? JSON.parse(UTF8ToString(Module._et_page_state())) : null));
const times = () => page.evaluate(() => (window.Module ? Module.etTimes : {}));
// Waits for `pred`; the time-outs only end a run that hangs (a loaded machine draws slowly), so they are long.
async function until(what, pred, timeoutMs, every = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await pred();
    if (v) return v;
    if (Date.now() > end) {
      const where = await page.evaluate(() => ({ written: Module.etWritten, settled: Module.etSettled, stored: Module.etPersisted }))
        .catch(() => ({}));
      throw new Error(`timed out waiting for ${what} (state ${JSON.stringify(await state().catch(() => null))}, files ${JSON.stringify(where)})`);
    }
    await sleep(every);
  }
}
const tapAt = (fx, fy) => page.touchscreen.tap(VIEW.width * fx, VIEW.height * fy);
async function picture(name) {
  const buf = await page.screenshot({ path: path.join(out, name) });
  return decodePng(buf);
}
// A real picture: many colours, not one flat fill.
function realPicture(img, name) {
  const n = colourCount(img);
  return check(img.width === VIEW.width * DPR && n >= 40, `${name}: a ${img.width}x${img.height} picture with ${n} colours`);
}

let exitCode = 1;
try {
  const t0 = Date.now();
  await page.goto(url + '?autoplay=advise&seed=1');
  await until('the first frame', async () => (await times()).firstFrame, 60000);
  // First start: the notifications notice covers the ready screen; "Not now" answers it.
  await until('the notice', async () => { const s = await state(); return s && s.bot; }, 60000);
  await sleep(1500);
  const notice = await picture('first-start.png');
  realPicture(notice, 'first start');
  if (args['desktop-picture']) {
    // The same screen from the desktop's offscreen build: colours must agree cell by cell.
    const desk = decodePng(readFileSync(args['desktop-picture']));
    const a = cellMeans(notice, 6, 12), b = cellMeans(desk, 6, 12);
    const off = a.filter((c, i) => Math.max(...c.map((v, k) => Math.abs(v - b[i][k]))) > 40).length;
    check(off <= 6, `first start matches the desktop picture's colours (${off} of 72 cells differ)`);
  }
  await until('the ready screen', async () => {
    const s = await state();
    if (s && s.bot && s.bot.ready) return true;
    await tapAt(0.5, 0.663);
    return false;
  }, 60000, 700);
  await sleep(500);
  const audio = await page.evaluate(() => (Module.etAudio ? Module.etAudio.ctx.state : 'none'));
  check(audio === 'running', `the audio context runs after the first touch (${audio})`);
  // The mix reaches the device: the worklet (this page is a secure context) plays frames of it.
  const sound = await until('the mix playing', () => page.evaluate(() => {
    const a = Module.etAudio;
    return a && a.played > 4800 ? { kind: a.kind, played: a.played } : null;
  }), 60000);
  check(sound.kind === 'worklet', `the mix plays through the ${sound.kind} (${sound.played} frames so far)`);
  realPicture(await picture('ready.png'), 'ready screen');

  // The browser's back button on the ready screen asks whether to quit; the page stays.
  const before = page.url();
  await page.goBack({ waitUntil: 'commit', timeout: 5000 }).catch(() => {});
  await until('the quit question', async () => { const s = await state(); return s && s.popups > 0; }, 60000);
  await sleep(400);
  await picture('quit-question.png');
  check(page.url() === before, 'back stays on the page');
  await page.keyboard.press('Escape');  // closes the question again
  await until('the ready screen again', async () => { const s = await state(); return s.popups === 0 && s.bot.ready; }, 60000);
  check(true, 'back shows the quit question; Escape closes it');

  // Day 1: Start (tapped again, as a player would, while a closing popup still takes the touch), then
  // the lesson and the round, holding and letting go with a finger.
  await until('the start of day 1', async () => {
    const s = await state();
    if (!s.bot.ready) return true;
    await tapAt(0.5, 0.757);
    return false;
  }, 60000, 700);
  let touching = false, presses = 0, roundShot = false, roundStart = 0;
  const day = await until('the end of day 1', async () => {
    const s = await state();
    const c = s.summary && s.summary.counters;
    if (c && c.GamePassCount >= 1) return s;
    const want = s.bot.hold && s.bot.run;
    if (want && !touching) {
      const [x, y] = s.bot.run;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x / DPR, y: y / DPR, id: 1 }] });
      touching = true;
      presses++;
      if (!roundStart && c && c.IsTutorialComplete) roundStart = Date.now();
    } else if (!want && touching) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      touching = false;
    }
    if (!roundShot && roundStart && Date.now() - roundStart > 1500) {
      roundShot = true;
      realPicture(await picture('round.png'), 'a round');
    }
    return null;
  }, 240000, 50);
  if (touching) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check(presses >= 2, `day 1 cleared by touch (${presses} presses, counters ${JSON.stringify(day.summary.counters)})`);
  // The day-cleared popup comes once the field has cheered; its opening tween takes a moment more.
  await until('the day-cleared popup', async () => { const s = await state(); return s.popups > 0; }, 60000);
  await sleep(1200);
  realPicture(await picture('day-cleared.png'), 'day-cleared popup');
  const frames = await page.evaluate(() => ({ median: Module._et_frame_ms(0.5), p95: Module._et_frame_ms(0.95) }));

  // Everything written is in IndexedDB: a new load of the page finds the progress.
  await until('the saves in IndexedDB', () => page.evaluate(() => Module.etWritten > 0 && Module.etPersisted === Module.etWritten), 60000);
  const t1 = Date.now();
  const firstLoad = await times();
  await page.reload();
  await until('the ready screen after the reload', async () => { const s = await state(); return s && s.bot && s.bot.ready; }, 60000);
  const again = await state();
  const reloadTimes = await times();
  check(again.summary.counters.GamePassCount >= 1 && again.summary.counters.IsTutorialComplete,
    `the reloaded page finds the progress (${JSON.stringify(again.summary.counters)}) and no notice`);

  const figures = {
    first_load_ms: { first_frame: Math.round(firstLoad.firstFrame || 0) },
    reload_ms: { first_frame: Math.round(reloadTimes.firstFrame), ready: Math.round(reloadTimes.ready) },
    day1_frame_ms: frames,
    wall_s: { first_start_to_day_cleared: Math.round((t1 - t0) / 1000) },
  };
  writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
  console.log('figures', JSON.stringify(figures));
  exitCode = failures ? 1 : 0;
} catch (e) {
  console.log('FAIL ' + e.message);
  await page.screenshot({ path: path.join(out, 'failure.png') }).catch(() => {});
} finally {
  writeFileSync(path.join(out, 'console.log'), logs.join('\n') + '\n');
  await browser.close();
}
console.log(exitCode ? 'browser test: FAILED (console in ' + out + '/console.log)' : 'browser test: passed');
process.exit(exitCode);
