// The browser test: plays the browser build in Debian's chromium (headless, a phone's viewport with
// touch and a device pixel ratio of 2) the way a player would, by touch.
//   node tests/web/play.mjs --url http://127.0.0.1:PORT/ --out DIR [--desktop-picture FILE]
// First start: the notice is answered with a tap (agreeing to notifications, which the browser grants),
// the browser's back button on the ready screen brings the quit question (and the page stays), Start is
// tapped, and the run button is held and let go with touches, as the advising bot (?autoplay=advise: it
// presses nothing) says is safe, until day 1 is cleared. Then the page is loaded again, a day later by
// the page's clock: it must find that progress in IndexedDB and show the notifications that fell due
// through the Notifications API. Without the permission, a day later again, they go to the log only;
// that page plays a whole game with two runners (day 1, then the last day), shares the picture from the
// game-cleared popup (a download where the browser has no Web Share API, else the share sheet with the
// PNG) and rates it with five stars, which opens the store page in a new tab.
// Pictures (ready.png, round.png, day-cleared.png, shared.png) and figures.json go to DIR.
import { createRequire } from 'node:module';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { cellMeans, colourCount, decodePng } from './png.mjs';
import { pageState, uiPoint as controlAt } from './page.mjs';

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
const context = await browser.newContext({ viewport: VIEW, deviceScaleFactor: DPR, hasTouch: true, isMobile: true,
  permissions: ['notifications'] });
// The page's wall clock runs ahead by what the test stored (days passing between two visits), and the
// notifications the page shows are noted as they go to the browser.
await context.addInitScript(() => {
  const ahead = Number(localStorage.getItem('etClockAhead') || 0);
  if (ahead) {
    const now = Date.now;
    Date.now = () => now.call(Date) + ahead;
  }
  window.etShown = [];
  const Shown = window.Notification;
  if (typeof Shown === 'function') {
    window.Notification = class extends Shown {
      constructor(title, options) {
        super(title, options);
        window.etShown.push({ title, body: options && options.body });
      }
    };
  }
});
// The store page the rating opens: answered here, the machine has no way out.
const STORE = 'https://www.embertide.games/store/android';
await context.route(STORE, (route) => route.fulfill({ contentType: 'text/html', body: '<title>store</title>' }));
const page = await context.newPage();
const logs = [];
page.on('console', (m) => logs.push(m.text()));
page.on('pageerror', (e) => logs.push('page error: ' + e.message));
const cdp = await context.newCDPSession(page);

const state = () => pageState(page);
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
// Where the game shows the control `name` (null while it is not shown), in page pixels.
const uiPoint = (name) => controlAt(page, name);
// An advertisement over the game is closed with its X, as a player would (once its close shows).
let adTapped = 0;
async function closeAd() {
  const ad = await uiPoint('HouseAds/FullScreen/Close');
  if (!ad) return false;
  if (Date.now() - adTapped > 700) {
    await page.touchscreen.tap(ad.x, ad.y);
    adTapped = Date.now();
  }
  return true;
}
// Taps `name` once it shows, and again while `done` says the tap has not been taken yet.
async function tapControl(name, done) {
  let shown = false;
  await until(`${name} taken`, async () => {
    if (await closeAd()) return false;
    if (shown && await done()) return true;
    const p = await uiPoint(name);
    if (p) await page.touchscreen.tap(p.x, p.y);
    shown = shown || p !== null;
    return false;
  }, 60000, 700);
}
// Holds and lets go of the run button as the advising bot says, until `over` holds for the state.
// An advertisement in between is closed; with `nextDay`, the day-cleared popup's Next Day is tapped.
async function playDay(what, over, onFrame = async () => {}, nextDay = false) {
  let touching = false, presses = 0, nextTapped = 0;
  const s = await until(what, async () => {
    const s = await state();
    if (await over(s)) return s;
    if (await closeAd()) return null;
    const next = nextDay && Date.now() - nextTapped > 700 && await uiPoint('NextDay');
    if (next) {
      await page.touchscreen.tap(next.x, next.y);
      nextTapped = Date.now();
      return null;
    }
    const want = s.bot && s.bot.hold && s.bot.run;
    if (want && !touching) {
      const [x, y] = s.bot.run;
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x / DPR, y: y / DPR, id: 1 }] });
      touching = true;
      presses++;
    } else if (!want && touching) {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      touching = false;
    }
    await onFrame(s);
    return null;
  }, 240000, 50);
  if (touching) await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return { state: s, presses };
}
const counters = (s) => (s && s.summary && s.summary.counters) || {};
// A day later by the page's clock, then the page loaded again (`url`, or the same one).
async function dayLater(days, url) {
  await page.evaluate((ms) => localStorage.setItem('etClockAhead', String(ms)), days * 86400e3 + 3600e3);
  if (url) await page.goto(url);
  else await page.reload();
}
const pushTitles = readFileSync(new URL('../../resources/CSVData/Language.csv', import.meta.url), 'utf8')
  .split('\n').filter((l) => l.startsWith('PUSH_TITLE_')).map((l) => l.split(',')[2]);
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
  // First start: the notifications notice covers the ready screen.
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
  // Agreeing to the notifications answers it; the game then asks the browser, which grants them.
  await tapControl('AgreeToggle', async () => { const s = await state(); return s && s.bot && s.bot.ready; });
  const schedule = await until('the notifications scheduled', async () => logs.find((l) => /schedule rebuilt, [1-9]/.test(l)), 60000);
  check(true, `agreeing to the notice schedules notifications (${schedule.replace(/^.*info: /, '')})`);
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
    const start = await uiPoint('StartButton');
    if (start) await page.touchscreen.tap(start.x, start.y);
    return false;
  }, 60000, 700);
  let roundShot = false, roundStart = 0;
  const day1 = await playDay('the end of day 1', (s) => counters(s).GamePassCount >= 1, async (s) => {
    if (!roundStart && s.bot.hold && counters(s).IsTutorialComplete) roundStart = Date.now();
    if (!roundShot && roundStart && Date.now() - roundStart > 1500) {
      roundShot = true;
      realPicture(await picture('round.png'), 'a round');
    }
  });
  check(day1.presses >= 2, `day 1 cleared by touch (${day1.presses} presses, counters ${JSON.stringify(counters(day1.state))})`);
  // The day-cleared popup comes once the field has cheered; its opening tween takes a moment more.
  await until('the day-cleared popup', async () => { const s = await state(); return s.popups > 0; }, 60000);
  await sleep(1200);
  realPicture(await picture('day-cleared.png'), 'day-cleared popup');
  const frames = await page.evaluate(() => ({ median: Module._et_frame_ms(0.5), p95: Module._et_frame_ms(0.95) }));

  // Everything written is in IndexedDB: a new load of the page finds the progress.
  await until('the saves in IndexedDB', () => page.evaluate(() => Module.etWritten > 0 && Module.etPersisted === Module.etWritten), 60000);
  const t1 = Date.now();
  const firstLoad = await times();
  await dayLater(1);
  const ready = async () => { const s = await state(); return s && s.bot && s.bot.ready; };
  await until('the ready screen after the reload', ready, 60000);
  const again = await state();
  const reloadTimes = await times();
  check(counters(again).GamePassCount >= 1 && counters(again).IsTutorialComplete,
    `the reloaded page finds the progress (${JSON.stringify(counters(again))}) and no notice`);
  const shown = await page.evaluate(() => window.etShown);
  check(shown.length > 0 && shown.every((n) => pushTitles.includes(n.title) && n.body),
    `a day later the due notifications show through the Notifications API (${shown.map((n) => n.title).join(' | ')})`);

  // Without the browser's permission, a day later again, they go to the log only. This page plays a
  // whole game of two runners (day 1 leaves ten or fewer, so the next day is the last, unless day 1
  // already leaves the player alone).
  await context.clearPermissions();
  const from = logs.length;
  await dayLater(2, url + '?autoplay=advise&seed=1&crowd=2');
  await until('the ready screen of the two-runner game', ready, 60000);
  const later = logs.slice(from);
  const logged = later.filter((l) => / Notification \[/.test(l)).length;
  check(logged > 0 && (await page.evaluate(() => window.etShown.length)) === 0 &&
    later.some((l) => l.includes('shown in the log only')), `without the permission ${logged} due notifications go to the log only`);
  await tapControl('StartButton', async () => !(await state()).bot.ready);
  const won = await playDay('the game-cleared popup', async () => (await uiPoint('Share')) !== null, undefined, true);
  check(won.presses >= 2, `the two-runner game is won by touch (${won.presses} presses): the game-cleared popup shows`);

  // Sharing from the game-cleared popup: this browser has no Web Share API, so the picture downloads.
  const noShareApi = await page.evaluate(() => typeof navigator.share !== 'function');
  const download = noShareApi ? page.waitForEvent('download', { timeout: 60000 }) : null;
  const shares = async () => counters(await state()).GameShareCount || 0;
  const sharedBefore = await shares();
  await tapControl('Share', async () => (await shares()) > sharedBefore);
  if (download) {
    const d = await download;
    const file = path.join(out, 'shared.png');
    await d.saveAs(file);
    const img = decodePng(readFileSync(file));
    check(/^embertide-.*\.png$/.test(d.suggestedFilename()) && colourCount(img) >= 40 && img.width === VIEW.width * DPR,
      `share without the Web Share API downloads the picture (${d.suggestedFilename()}, ${img.width}x${img.height}, ${colourCount(img)} colours)`);
  }
  // Where the browser has it, the share sheet gets the PNG and the text with the store link.
  await page.evaluate(() => {
    window.etShared = [];
    navigator.canShare = (data) => Array.isArray(data.files);
    navigator.share = async (data) => {
      window.etShared.push({ text: data.text, files: await Promise.all(data.files.map(async (f) =>
        ({ name: f.name, type: f.type, head: Array.from(new Uint8Array(await f.slice(0, 8).arrayBuffer())) }))) });
    };
  });
  const sharedOnce = await shares();
  await tapControl('Share', async () => (await shares()) > sharedOnce);
  const sheet = await until('the share sheet', () => page.evaluate(() => window.etShared[0]), 60000);
  check(sheet.files.length === 1 && sheet.files[0].type === 'image/png' && sheet.files[0].head.join(',') === '137,80,78,71,13,10,26,10' &&
    sheet.text.includes(STORE), `the Web Share API gets the PNG ${sheet.files[0].name} and the store link`);

  // Rating: Home brings the rating popup; five stars open the store page in a new tab.
  const tabs = [];
  context.on('page', (p) => tabs.push(p));
  await tapControl('Home', async () => (await uiPoint('Star4')) !== null);
  await tapControl('Star4', async () => (await uiPoint('Star4')) === null);
  const tab = await until('the store page', async () => tabs[0], 60000);
  await tab.waitForLoadState('domcontentloaded').catch(() => {});
  check(tab.url() === STORE && page.url().startsWith(url), `five stars open the store page in a new tab (${tab.url()}); the game stays`);

  const figures = {
    first_load_ms: { first_frame: Math.round(firstLoad.firstFrame || 0) },
    reload_ms: { first_frame: Math.round(reloadTimes.firstFrame), ready: Math.round(reloadTimes.ready) },
    day1_frame_ms: frames,
    wall_s: { first_start_to_day_cleared: Math.round((t1 - t0) / 1000), two_runner_game: Math.round((Date.now() - t1) / 1000) },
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
