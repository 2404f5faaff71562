// Frame times of the browser build in Debian's headless chromium: the careful bot plays with a crowd of
// N runners (?autoplay=careful&crowd=N); once the first round runs, the game's own per-frame work times
// (Module._et_frame_ms) and the intervals between the browser's frames are sampled for some seconds.
//   node tests/web/bench.mjs --url http://127.0.0.1:PORT/ [--crowd 100] [--seconds 20] [--dpr 2] [--warmup 60]
import { createRequire } from 'node:module';
import path from 'node:path';
import { pageState } from './page.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((acc, a, i, all) =>
  (a.startsWith('--') ? [...acc, [a.slice(2), all[i + 1]]] : acc), []));
const url = args.url || 'http://127.0.0.1:8016/';
const crowd = Number(args.crowd || 100), seconds = Number(args.seconds || 20), dpr = Number(args.dpr || 2);
const warmup = Number(args.warmup || 60);  // frames of the first round left out
const require = createRequire(path.resolve(process.env.ET_NODE_MODULES || 'build/web-test/node_modules') + '/');
const { chromium } = require('playwright-core');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
  // ET_GL=gl draws through the machine's own GL driver (ANGLE on desktop GL) instead of SwiftShader.
  // Frames paced by the browser as a player's are: without that (--disable-frame-rate-limit) the page
  // runs ahead of what SwiftShader has drawn, its intervals read short, and the backlog comes due in
  // single frames of many seconds.
  args: ['--no-sandbox', ...(process.env.ET_GL === 'gl' ? ['--use-angle=gl', '--ignore-gpu-blocklist'] : ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'])],
});
let code = 1;
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
  const page = await context.newPage();
  await page.goto(`${url}?autoplay=careful&seed=1&crowd=${crowd}`);
  const state = () => pageState(page);
  const end = Date.now() + 180000;
  let from = -1;
  for (;;) {
    const s = await state();
    // The round runs once the bot holds the run button for the first time; the first frames of it
    // (the crowd's first draws, where SwiftShader compiles its shaders) are left out.
    if (s && s.bot && s.bot.hold && from < 0) from = s.frame;
    if (from >= 0 && s.frame >= from + warmup) break;
    if (Date.now() > end) throw new Error('the first round did not start');
    await sleep(100);
  }
  await page.evaluate(() => {
    Module._et_frame_reset();
    window.etIntervals = [];
    let last = performance.now();
    window.etSince = last;
    const tick = (t) => { window.etIntervals.push(t - last); last = t; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await sleep(seconds * 1000);
  const r = await page.evaluate(() => {
    const iv = window.etIntervals.slice(1).sort((a, b) => a - b);
    const q = (p) => iv[Math.min(iv.length - 1, Math.floor(p * iv.length))];
    // The mean is the sample's time over its frames: what a median cannot hide.
    const mean = (performance.now() - window.etSince) / Math.max(1, window.etIntervals.length);
    return {
      work_ms: { median: Module._et_frame_ms(0.5), p95: Module._et_frame_ms(0.95), max: Module._et_frame_ms(1) },
      interval_ms: { median: q(0.5), mean, p95: q(0.95), max: iv[iv.length - 1] }, frames: iv.length,
    };
  });
  console.log(JSON.stringify({ scenario: `careful bot, ${crowd} runners, headless chromium, ${390 * dpr}x${844 * dpr}`, seconds, ...r }));
  code = 0;
} catch (e) {
  console.log('bench: ' + e.message);
} finally {
  await browser.close();
}
process.exit(code);
