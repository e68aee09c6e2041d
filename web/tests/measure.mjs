// Size, start-up time and frame rate of the browser build, beside the native game's first frame:
//   node measure.mjs --site build/web/site --probe build/release/bench/nook_first_frame_probe
// Sizes are brotli at its best setting, of every file the page loads before its first frame;
// times are from the navigation to the first drawn frame, each in a fresh browser context
// (no cache, no stored save) on loopback; the decorate screen's frame rate is printed beside
// the rate at which this browser gives a bare page its animation frames.
// With --phone it prints instead what a phone on a mobile connection gets: the bytes on the wire
// before the first frame and the time to it, over 9 Mbit/s with 150 ms round trips and a CPU
// slowed four times, cold (a new browser profile) and warm (the next visit of that profile);
// --plain serves the site without compression or caching, as a host told nothing would.
// Each figure is also given against its goal; --json FILE writes every run's figures there.
import { execFileSync } from 'node:child_process';
import { statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium } from './browser.mjs';
import { serve } from './serve.mjs';

const { values: args } = parseArgs({ options: {
  site: { type: 'string' },
  probe: { type: 'string' },
  chromium: { type: 'string', default: '/usr/bin/chromium' },
  runs: { type: 'string', default: '9' },
  phone: { type: 'boolean', default: false },
  plain: { type: 'boolean', default: false },
  json: { type: 'string' },
} });
if (!args.site) {
  console.error('usage: node measure.mjs --site SITE [--probe FIRST_FRAME_PROBE] [--runs N]');
  process.exit(2);
}
const runs = Number(args.runs);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(8);
const spread = (values, digits) => `${Math.min(...values).toFixed(digits)}–` +
                                   `${Math.max(...values).toFixed(digits)}`;
// The browser's goals: the first frame in a fresh context at most 2.5 times a bare WebGL2
// page's, and on the throttled phone, cold, at most 900 ms.
const goals = { ratio: 2.5, phoneMs: 900 };
const verdict = (met) => (met ? 'met' : 'NOT met');

const { server, url } = await serve(args.site, 0, { plain: args.plain });
const browser = await launchChromium(args.chromium);

// One visit of a throttled phone: bytes that came over the network before the first frame
// (headers included; nothing from a cache or the offline worker) and the time to that frame.
async function phoneVisit(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 / 4 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const cached = new Set();
  let bytes = 0;
  let counting = true;
  cdp.on('Network.responseReceived', ({ requestId, response }) => {
    if (response.fromDiskCache || response.fromServiceWorker || response.fromPrefetchCache) {
      cached.add(requestId);
    }
  });
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    if (counting && !cached.has(requestId)) bytes += encodedDataLength;
  });
  await page.goto(url);
  await page.waitForFunction(() => window.nookFirstFrame !== undefined || window.nookError,
                             null, { timeout: 120000 });
  counting = false;
  const error = await page.evaluate(() => window.nookError);
  if (error) throw new Error(error);
  const firstFrame = await page.evaluate(() => window.nookFirstFrame);
  // The offline worker, if any, fills its cache after the first frame; the next visit needs it.
  await page.evaluate(() => new Promise((done) => {
    if (!('serviceWorker' in navigator)) return done();
    navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration) return setTimeout(done, 3000);
      navigator.serviceWorker.ready.then(() => done());
    });
  }));
  await page.close();
  return { bytes, firstFrame };
}

if (args.phone) {
  const cold = [];
  const warm = [];
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 },
                                               isMobile: true, hasTouch: true });
    cold.push(await phoneVisit(context));
    warm.push(await phoneVisit(context));
    await context.close();
  }
  await browser.close();
  server.close();
  for (const [name, visits] of [['cold', cold], ['warm', warm]]) {
    console.log(`${name}: ${(median(visits.map((v) => v.bytes)) / 1024).toFixed(1)} KB on the ` +
                `wire, first frame ${median(visits.map((v) => v.firstFrame)).toFixed(0)} ms ` +
                `(median of ${runs}: ${visits.map((v) => v.firstFrame.toFixed(0)).join(' ')})`);
  }
  const coldFrames = cold.map((v) => v.firstFrame);
  const coldMedian = median(coldFrames);
  console.log(`phone first frame, cold: ${coldMedian.toFixed(0)} ms ` +
              `(${spread(coldFrames, 0)}), ${(coldMedian / goals.phoneMs).toFixed(2)}× the ` +
              `goal of ${goals.phoneMs} ms: ${verdict(coldMedian <= goals.phoneMs)}`);
  if (args.json) {
    writeFileSync(args.json, JSON.stringify({ phoneColdMs: coldFrames,
                                              phoneWarmMs: warm.map((v) => v.firstFrame),
                                              phoneColdBytes: cold.map((v) => v.bytes),
                                              goalMs: goals.phoneMs }));
  }
  process.exit(0);
}

// A page that only clears a WebGL2 canvas once: what any page costs before its first frame.
const barePage = `<!doctype html><canvas id="c" width="540" height="960"></canvas><script>
  const gl = document.getElementById('c').getContext('webgl2');
  requestAnimationFrame(() => { gl.clearColor(1, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
                                window.nookFirstFrame = performance.now(); });</script>`;
// Each round opens the bare page, then the game, each in a fresh context, so that a drift of
// the machine weighs on both alike.
const bare = [];
const times = [];
const loaded = new Set();
for (let run = 0; run < runs; ++run) {
  const bareContext = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const barePageTab = await bareContext.newPage();
  await barePageTab.route('**/bare.html', (route) => route.fulfill({ contentType: 'text/html',
                                                                    body: barePage }));
  await barePageTab.goto(url + 'bare.html');
  await barePageTab.waitForFunction(() => window.nookFirstFrame !== undefined, null,
                                    { timeout: 30000 });
  bare.push(await barePageTab.evaluate(() => window.nookFirstFrame));
  await bareContext.close();

  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  page.on('requestfinished', (request) => loaded.add(new URL(request.url()).pathname));
  await page.goto(url);
  await page.waitForFunction(() => window.nookFirstFrame !== undefined || window.nookError,
                             null, { timeout: 30000 });
  const error = await page.evaluate(() => window.nookError);
  if (error) throw new Error(error);
  times.push(await page.evaluate(() => window.nookFirstFrame));
  await context.close();
}

// Frames per second of the bare page redrawing its canvas: what this browser's animation
// frames allow at all, however little a frame does.
const bareRate = [];
for (let run = 0; run < 3; ++run) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
  const page = await context.newPage();
  await page.route('**/bare.html', (route) => route.fulfill({ contentType: 'text/html',
                                                             body: barePage }));
  await page.goto(url + 'bare.html');
  bareRate.push(await page.evaluate(() => new Promise((done) => {
    const gl = document.getElementById('c').getContext('webgl2');
    let frames = 0;
    const start = performance.now();
    const frame = () => {
      gl.clearColor(frames % 2, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT);
      ++frames;
      if (performance.now() - start < 2000) requestAnimationFrame(frame);
      else done(frames * 1000 / (performance.now() - start));
    };
    requestAnimationFrame(frame);
  })));
  await context.close();
}

// The decorate screen while the autoplayer furnishes the first room (taking no pictures, which
// cost a frame each): frames per second over the whole phase, and the game's own time in each
// animation frame.
const decorate = [];
for (let run = 0; run < 3; ++run) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 },
                                             hasTouch: true });
  const page = await context.newPage();
  await page.goto(url + '?autoplay=1&pictures=0');
  await page.waitForFunction(() => window.Module && Module.onNookFrame, null, { timeout: 60000 });
  // emscripten asks for each animation frame anew, so its callbacks can be timed from here.
  const promise = page.evaluate(() => new Promise((done) => {
    const askFrame = window.requestAnimationFrame;
    const work = [];
    let start;
    window.requestAnimationFrame = (callback) => askFrame((time) => {
      const decorating = window.nook && Module._NookState && nook.state().phase === 3;
      const before = performance.now();
      callback(time);
      if (!decorating) {
        if (start !== undefined) {
          window.requestAnimationFrame = askFrame;
          work.sort((a, b) => a - b);
          done({ fps: work.length * 1000 / (before - start), frames: work.length,
                 median: work[work.length >> 1], slowest: work[work.length - 1] });
        }
        return;
      }
      if (start === undefined) start = before;
      work.push(performance.now() - before);
    });
  }));
  decorate.push(await promise);
  await context.close();
}
await browser.close();
server.close();

console.log('file                 bytes KB  brotli KB');
let total = 0;
let totalBrotli = 0;
for (const path of [...loaded].sort()) {
  const file = join(args.site, path.endsWith('/') ? path + 'index.html' : path);
  const bytes = statSync(file).size;
  const brotli = execFileSync('brotli', ['-c', '-q', '11', file], { maxBuffer: 1 << 30 }).length;
  total += bytes;
  totalBrotli += brotli;
  console.log(`${(path === '/' ? '/ (index.html)' : path).padEnd(20)}${kb(bytes)}  ${kb(brotli)}`);
}
console.log(`${'before first frame'.padEnd(20)}${kb(total)}  ${kb(totalBrotli)}`);

console.log(`\nfirst frame, median of ${runs} fresh contexts: ${median(times).toFixed(0)} ms ` +
            `(${times.map((t) => t.toFixed(0)).join(' ')})`);
console.log(`a bare WebGL2 page's first frame, median of ${runs} fresh contexts: ` +
            `${median(bare).toFixed(0)} ms`);
// Each round's game against the bare page of the same round.
const ratios = times.map((time, run) => time / bare[run]);
console.log(`first frame against the bare page: ${median(ratios).toFixed(2)}× ` +
            `(${spread(ratios, 2)}), goal at most ${goals.ratio}×: ` +
            `${verdict(median(ratios) <= goals.ratio)}`);
console.log(`a bare WebGL2 page redrawing its canvas: ` +
            `${bareRate.map((fps) => fps.toFixed(1)).join(', ')} frames per second`);
console.log(`decorate screen: ${decorate.map((run) => run.fps.toFixed(1)).join(', ')} frames ` +
            `per second over ${decorate.map((run) => run.frames).join(', ')} frames; the game's ` +
            `own time per frame ${decorate.map((run) => run.median.toFixed(1)).join(', ')} ms ` +
            `(median), ${decorate.map((run) => run.slowest.toFixed(1)).join(', ')} ms (slowest)`);
if (args.probe) {
  const native = [];
  for (let run = 0; run < runs; ++run) {
    const line = execFileSync(args.probe, ['game'], { stdio: ['ignore', 'pipe', 'ignore'] });
    native.push(Number(String(line).trim().split(/\s+/)[0]));
  }
  console.log(`native first frame, median of ${runs} fresh processes: ` +
              `${median(native).toFixed(0)} ms`);
}
if (args.json) {
  writeFileSync(args.json, JSON.stringify({ firstFrameMs: times, bareMs: bare,
                                            goalRatio: goals.ratio }));
}
