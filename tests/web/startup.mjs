// Start-up times of the browser build in Debian's headless chromium, a phone's viewport: each run is a
// fresh browser profile (first load: nothing cached, no saves), then the same page loaded again (a
// returning player: cached files, the saves from the first visit). Times in ms since the page began
// loading: the wasm and data downloads, the first frame, the first in-game frame and the ready screen.
// The first visit answers the first-start notice, so the reload shows the plain ready screen.
//   node tests/web/startup.mjs --url http://127.0.0.1:PORT/ [--runs 5]
import { createRequire } from 'node:module';
import path from 'node:path';
import { pageState, uiPoint } from './page.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const url = args.url || 'http://127.0.0.1:8016/';
const runs = Number(args.runs || 5);
const require = createRequire(path.resolve(process.env.ET_NODE_MODULES || 'build/web-test/node_modules') + '/');
const { chromium } = require('playwright-core');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(page, what, pred, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await pred().catch(() => null);
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

// The page's own marks plus when its two big files finished downloading.
const marks = (page) => page.evaluate(() => {
  const t = Object.assign({}, (window.Module && Module.etTimes) || {});
  for (const e of performance.getEntriesByType('resource')) {
    const name = e.name.replace(/^.*\//, '');
    if (name === 'index.wasm' || name === 'index.data') t[name] = e.responseEnd;
  }
  return t;
});
const state = pageState;

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
});
const all = { first: [], reload: [] };
let code = 1;
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    await page.goto(url + '?autoplay=advise&seed=1');
    // The first start: the notice over the in-game scene, answered by tapping its agree toggle.
    await until(page, 'the notice', async () => (await state(page))?.popups > 0);
    const first = await marks(page);
    await until(page, 'the ready screen', async () => {
      if ((await state(page))?.bot?.ready) return true;
      const p = await uiPoint(page, 'AgreeToggle');
      if (p) await page.touchscreen.tap(p.x, p.y);
      await sleep(300);
      return false;
    });
    // The answer is in the preference store; the page copies it to IndexedDB when it goes away.
    await until(page, 'the answer in IndexedDB', () => page.evaluate(() => Module.etPersisted === Module.etWritten));
    await page.reload();
    await until(page, 'the ready screen after the reload', async () => (await state(page))?.bot?.ready);
    const reload = await marks(page);
    all.first.push(first);
    all.reload.push(reload);
    console.log(JSON.stringify({ run: i + 1, first, reload }, (k, v) => (typeof v === 'number' ? Math.round(v) : v)));
    await context.close();
  }
  const median = (xs) => { const s = xs.filter((x) => x !== undefined).sort((a, b) => a - b); return s.length ? Math.round(s[Math.floor((s.length - 1) / 2)]) : null; };
  const summary = {};
  for (const kind of ['first', 'reload']) {
    summary[kind] = {};
    for (const k of new Set(all[kind].flatMap((m) => Object.keys(m)))) summary[kind][k] = median(all[kind].map((m) => m[k]));
  }
  console.log('medians', JSON.stringify(summary));
  code = 0;
} catch (e) {
  console.log('startup: ' + e.message);
} finally {
  await browser.close();
}
process.exit(code);
