// Browser tests of the web build in Debian's Chromium:
//   node run.mjs --site build/web/site --native build/release/nook
// Each test prints one line; the exit code is the number of failures.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { launchChromium } from './browser.mjs';
import { serve } from './serve.mjs';

const { values: args } = parseArgs({ options: {
  site: { type: 'string' },
  native: { type: 'string' },
  chromium: { type: 'string', default: '/usr/bin/chromium' },
} });
if (!args.site || !args.native) {
  console.error('usage: node run.mjs --site SITE --native NOOK_BINARY');
  process.exit(2);
}

// The size the native headless run draws, so pictures compare pixel for pixel.
const phone = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true,
                isMobile: true };
const seconds = (n) => ({ timeout: n * 1000 });
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

const { server, url } = await serve(args.site);
const browser = await launchChromium(args.chromium);
const scratch = mkdtempSync(join(tmpdir(), 'nook-web-'));
const problems = [];

async function openGame(context, query = '') {
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url + query);
  await until(page, 'the first frame',
              () => window.nookFirstFrame !== undefined || window.nookError, 60);
  const error = await page.evaluate(() => window.nookError);
  if (error) throw new Error('the page shows an error: ' + error);
  return page;
}

const state = (page) => page.evaluate(() => nook.state());

// Waits generously (a loaded machine is slow, not wrong) and says what never came.
async function until(page, what, condition, limit = 30, argument = null) {
  try {
    await page.waitForFunction(condition, argument, seconds(limit));
  } catch {
    const seen = await page.evaluate(() => JSON.stringify({
      error: window.nookError, frames: window.nookFrames,
      state: window.Module && Module._NookState ? nook.state() : null })).catch(() => '?');
    throw new Error(`waited ${limit} s for ${what}; the page has ${seen}`);
  }
}
const check = (condition, message) => { if (!condition) throw new Error(message); };

// A finger on a button of the game, once a tap there would press it.
async function tap(page, name) {
  await until(page, `the button ${name}`, (name) => nook.button(name).usable, 30, name);
  const button = await page.evaluate((name) => nook.button(name), name);
  await page.touchscreen.tap(button.x, button.y);
}

// Plays level 1 by the page's autoplay hook and leaves the player on the win screen.
async function playToWin(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(url + '?autoplay=1');
  await until(page, 'the game', () => window.Module && Module.onNookFrame);
  await page.evaluate(() => {
    const onFrame = Module.onNookFrame;
    Module.onNookFrame = () => {
      onFrame();
      if (Module._NookState && nook.state().phase === 4) Module._NookStopAutoplay();
    };
  });
  await until(page, 'the win screen', () => nook.button('shareButton').usable, 90);
  return page;
}

// The ad events the game has written to its analytics file, oldest first.
const adEvents = (page) => page.evaluate(() => {
  const path = '/data/analytics.jsonl';
  if (!Module.FS.analyzePath(path).exists) return [];
  return Module.FS.readFile(path, { encoding: 'utf8' }).split('\n').filter((line) => line)
      .map((line) => JSON.parse(line)).filter((line) => line.event === 'video_ads_available');
});

// Asks for the doubled reward, which writes an ad event saying whether the device is online.
async function claimDoubleReward(page) {
  const before = (await adEvents(page)).length;
  await tap(page, 'claimX2Button');
  await until(page, 'the ad event', (before) => {
    const path = '/data/analytics.jsonl';
    return Module.FS.analyzePath(path).exists && Module.FS.readFile(path, { encoding: 'utf8' })
        .split('video_ads_available').length - 1 > before;
  }, 10, before);
  const events = await adEvents(page);
  check(events.length === before + 1, `${events.length - before} ad events after the tap`);
  return events[events.length - 1].params.connection;
}

// Fraction of pixels whose colour differs by more than `threshold` (0..255) in any channel.
async function pictureDifference(page, first, second, threshold) {
  return page.evaluate(async ({ first, second, threshold }) => {
    const pixels = async (bytes) => {
      const image = await createImageBitmap(new Blob([new Uint8Array(bytes)]));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const [a, b] = [await pixels(first), await pixels(second)];
    if (a.width !== b.width || a.height !== b.height) return 1;
    let differing = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(a.data[i + c] - b.data[i + c]) > threshold) {
          ++differing;
          break;
        }
      }
    }
    return differing / (a.width * a.height);
  }, { first: Array.from(first), second: Array.from(second), threshold });
}

// One context is one player's browser: its IndexedDB keeps the save between the tests below.
const player = await browser.newContext(phone);
let afterLevel;

const tests = [
  ['loads and shows the consent screen', async () => {
    const page = await openGame(player);
    await until(page, 'the consent screen', () => nook.state().consent);
    check((await state(page)).level === 1, 'a new player starts on level 1');
    await page.close();
  }],
  ['a tap on Accept takes the player to the town, and starts the sound', async () => {
    const page = await player.newPage();
    const audioLines = [];
    page.on('console', (message) => {
      if (message.text().includes('[Audio]')) audioLines.push(message.text());
    });
    await page.goto(url);
    await until(page, 'the first frame', () => window.nookFirstFrame !== undefined);
    check(audioLines.length === 0, 'the sound opened before any touch: ' + audioLines[0]);
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(500);  // the screen's entrance
    await tap(page, 'consentAccept');
    await until(page, 'the town after the tap', () => nook.state().town && !nook.state().consent);
    check(audioLines.length === 1, `sound lines after the tap: ${audioLines.length}`);
    await page.close();
  }],
  ['level 1 is played with touches on the page, and the phone vibrates', async () => {
    const page = await player.newPage();
    await page.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
    });
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url + '?autoplay=1');
    await until(page, 'level 1 won', () => nook.state().levelsWon >= 1 && nook.state().coins > 0,
                90);
    // The win is stored before the player could leave.
    await until(page, 'the save stored', () => Module.nookSaveStored());
    const vibrations = await page.evaluate(() => window.vibrations);
    check(vibrations.length > 0 && vibrations.every((p) => p.length > 0 && p[0] >= 0),
          'vibrations: ' + JSON.stringify(vibrations));
    afterLevel = await state(page);
    check(afterLevel.level === 2, `after level 1 the player is on level ${afterLevel.level}`);
    const town = await page.evaluate(
        () => Array.from(Module.FS.readFile('/shots/level01-1-town.png')));
    afterLevel.townPicture = Buffer.from(town);
    await page.close();
  }],
  ['a reload keeps the level and the coins', async () => {
    check(afterLevel, 'needs the level played above');
    const page = await openGame(player);
    await until(page, 'the town', () => nook.state().town);
    const now = await state(page);
    check(now.level === afterLevel.level && now.coins === afterLevel.coins,
          `after the reload: level ${now.level}, ${now.coins} coins; before: level ` +
          `${afterLevel.level}, ${afterLevel.coins} coins`);
    check(!now.consent, 'consent is asked again');
    await page.close();
  }],
  ['the town looks as it does natively', async () => {
    check(afterLevel, 'needs the level played above');
    const shots = join(scratch, 'native-shots');
    execFileSync(args.native, ['play', '--headless', '--autoplay', '--levels', '1',
                               '--screenshot-dir', shots, '--data-dir', join(scratch, 'native')],
                 { stdio: 'ignore', env: { ...process.env, NOOK_AUDIO: 'off' } });
    const native = readFileSync(join(shots, 'level01-1-town.png'));
    const page = await player.newPage();
    await page.goto(url + 'nothing-here');  // any page of the site, for its canvas
    const difference = await pictureDifference(page, afterLevel.townPicture, native, 40);
    await page.close();
    // Software rasterisers round edges and text differently; a broken render differs wholesale.
    check(difference < 0.01, `${(difference * 100).toFixed(2)}% of the pixels differ`);
  }],
  ['a hidden page draws nothing and stores the save', async () => {
    const page = await openGame(player);
    await until(page, 'the town', () => nook.state().town);
    const framesWhileHidden = await page.evaluate(() => new Promise((done) => {
      // What a browser does when the tab goes to the background, as the page sees it.
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                           get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      const before = window.nookFrames;
      setTimeout(() => done(window.nookFrames - before), 500);
    }));
    check(framesWhileHidden === 0, `${framesWhileHidden} frames drawn while hidden`);
    check(await page.evaluate(() => Module.nookSaveStored()), 'the save is stored when hidden');
    const framesWhenBack = await page.evaluate(() => new Promise((done) => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
      const before = window.nookFrames;
      setTimeout(() => done(window.nookFrames - before), 500);
    }));
    check(framesWhenBack > 0, 'no frames once visible again');
    await page.close();
  }],
  ['a lost graphics context says so and comes back with the progress kept', async () => {
    check(afterLevel, 'needs the level played above');
    const page = await openGame(player);
    await until(page, 'the town before the loss', () => nook.state().town);
    const loser = await page.evaluateHandle(
        () => canvas.getContext('webgl2').getExtension('WEBGL_lose_context'));
    await page.evaluate((extension) => extension.loseContext(), loser);
    await until(page, 'the message', () => /graphics stopped/.test(window.nookError || ''));
    check(await page.locator('#message').isVisible(), 'the message is on screen');
    const reloaded = page.waitForEvent('load', seconds(30));
    await page.evaluate((extension) => extension.restoreContext(), loser);
    await reloaded;
    await until(page, 'the first frame after the reload',
                () => window.nookFirstFrame !== undefined);
    await until(page, 'the town after the reload', () => nook.state().town);
    check((await state(page)).level === afterLevel.level, 'the level is kept');
    await page.close();
  }],
  ['a stored save that cannot be read is left as it is', async () => {
    const context = await browser.newContext(phone);
    const first = await openGame(context);
    await until(first, 'the new save stored', () => Module.nookSaveStored());
    const storedRecord = (page, replacement) => page.evaluate((replacement) => new Promise(
        (done, fail) => {
          const request = indexedDB.open('/data');
          request.onerror = () => fail(request.error);
          request.onsuccess = () => {
            const transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
            const store = transaction.objectStore('FILE_DATA');
            let contents;
            store.get('/data/save.bin').onsuccess = (event) => {
              contents = event.target.result && event.target.result.contents;
              if (replacement === undefined) return;
              contents = replacement;
              store.put({ ...event.target.result, contents }, '/data/save.bin');
            };
            transaction.oncomplete = () => {
              request.result.close();
              done(contents);
            };
          };
        }), replacement);
    // A record the database holds but the file system cannot take (not bytes).
    await storedRecord(first, 12345);
    await first.close();
    const page = await context.newPage();
    const complaints = [];
    page.on('console', (message) => {
      if (message.text().includes('cannot read the stored save')) complaints.push(message);
    });
    await page.goto(url);
    await until(page, 'the consent screen', () => window.nook && nook.state().consent);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));
    await page.evaluate(() => Module.nookPersist(true));  // as when the page is hidden
    await page.evaluate(() => new Promise((done) => setTimeout(done, 500)));
    check(complaints.length === 1, 'the unreadable save is not reported');
    check(await storedRecord(page) === 12345,
          'the unreadable save was replaced');
    await context.close();
  }],
  ['the canvas fills the page in device pixels, upright and turned', async () => {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: 2 });
    const page = await openGame(context);
    const size = () => page.evaluate(() => [canvas.width, canvas.height, canvas.clientWidth,
                                            canvas.clientHeight]);
    const fits = async (what) => {
      await until(page, what, () => canvas.width === Math.round(canvas.clientWidth * 2) &&
                                    canvas.height === Math.round(canvas.clientHeight * 2));
      return size();
    };
    const [width, height] = await fits('the phone-sized canvas');
    check(width === 1080 && height === 1920, `canvas ${width}x${height} on a 540x960 page`);
    await page.setViewportSize({ width: 960, height: 540 });  // turned to landscape
    const [, , cssWidth, cssHeight] = await fits('the canvas after the turn');
    check(cssHeight === 540 && cssWidth === 960,
          `a landscape page shows a ${cssWidth}x${cssHeight} canvas, not the whole page`);
    const ratio = await page.evaluate(() => nook.state().pixelRatio);
    check(ratio === 2, `the game measures its controls with a pixel ratio of ${ratio}`);
    await context.close();
  }],
  ['a browser without WebGL2 is told so', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    await page.goto(url);
    await until(page, 'the message', () => /needs WebGL2/.test(window.nookError || ''));
    check(await page.locator('#message').isVisible(), 'the message is on screen');
    await context.close();
  }],
  ['the privacy policy opens in a new tab, cut off from the game; a blocked one is said', async () => {
    const context = await browser.newContext(phone);
    // The first tab opens; the browser blocks the second, as a pop-up blocker does.
    await context.addInitScript(() => {
      window.opened = [];
      window.open = (...what) => {
        const tab = { opener: window };
        window.opened.push({ what, tab });
        return window.opened.length === 1 ? tab : null;
      };
    });
    const page = await openGame(context);
    const warnings = [];
    page.on('console', (message) => {
      if (message.text().includes('cannot open the privacy policy')) warnings.push(message.text());
    });
    await until(page, 'the consent screen', () => nook.state().consent);
    await tap(page, 'consentPrivacy');
    await until(page, 'a new tab', () => window.opened.length > 0, 5);
    const settings = JSON.parse(await page.evaluate(
        () => Module.FS.readFile('/content/settings.json', { encoding: 'utf8' })));
    const opened = await page.evaluate(
        () => window.opened.map(({ what, tab }) => ({ what, cutOff: tab.opener === null })));
    check(opened.length === 1 && opened[0].what[0] === settings.privacyPolicyUrl &&
          opened[0].what[1] === '_blank' && opened[0].cutOff, 'opened: ' + JSON.stringify(opened));
    check(warnings.length === 0, 'an opened tab was reported as blocked: ' + warnings[0]);
    await tap(page, 'consentPrivacy');
    await until(page, 'a second try', () => window.opened.length > 1, 5);
    await page.waitForTimeout(200);
    check(warnings.length === 1, 'the blocked tab went unsaid: ' + JSON.stringify(warnings));
    await context.close();
  }],
  ['Share hands the picture to the share sheet; offline the game knows it', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      window.shared = [];
      navigator.canShare = (data) => Boolean(data && data.files && data.files.length);
      navigator.share = async ({ files, text }) => {
        const head = Array.from(new Uint8Array(await files[0].arrayBuffer()).slice(0, 8));
        window.shared.push({ name: files[0].name, type: files[0].type, head, text });
      };
    });
    const page = await playToWin(context);
    await tap(page, 'shareButton');
    await until(page, 'the share sheet', () => window.shared.length > 0, 10);
    const [sheet, ...more] = await page.evaluate(() => window.shared);
    check(more.length === 0, `${more.length + 1} shares for one tap`);
    check(sheet.type === 'image/png' && sheet.name.endsWith('.png') &&
          sheet.head.join() === pngSignature.join() && sheet.text.length > 0,
          'shared: ' + JSON.stringify(sheet));
    await context.setOffline(true);
    check(await claimDoubleReward(page) === 0, 'offline, the ad event says connected');
    await context.close();
  }],
  ['without a share sheet the picture is downloaded; online the game knows it', async () => {
    const context = await browser.newContext(phone);
    // A desktop browser: a share sheet, if any, that takes no files.
    await context.addInitScript(() => { navigator.canShare = () => false; });
    const page = await playToWin(context);
    const downloaded = page.waitForEvent('download', seconds(10));
    await tap(page, 'shareButton');
    const download = await downloaded;
    const picture = readFileSync(await download.path());
    check(download.suggestedFilename().endsWith('.png') &&
          picture.subarray(0, 8).equals(Buffer.from(pngSignature)),
          `downloaded ${download.suggestedFilename()}, ${picture.length} bytes`);
    check(await claimDoubleReward(page) === 1, 'online, the ad event says not connected');
    await context.close();
  }],
  ['bad content shows the error, not a blank page', async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.route('**/nook.data', async (route) => {
      const response = await route.fetch();
      const body = Buffer.from(await response.body());
      body[body.indexOf('{')] = '#'.charCodeAt(0);  // the first JSON file no longer parses
      await route.fulfill({ response, body });
    });
    await page.goto(url);
    await until(page, 'the error', () => window.nookError);
    const shown = await page.locator('#message').innerText();
    check(/cannot start/.test(shown) && /\.json/.test(shown),
          'the message names the broken file: ' + shown);
    check(await page.locator('#message').isVisible(), 'the message is on screen');
    await context.close();
  }],
];

let failures = 0;
for (const [name, run] of tests) {
  const start = Date.now();
  try {
    await run();
    check(problems.length === 0, 'errors on the page: ' + problems.join('; '));
    console.log(`ok    ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (error) {
    ++failures;
    console.log(`FAIL  ${name}: ${error.message.split('\n')[0]}`);
  }
  problems.length = 0;
}
await browser.close();
server.close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failures);
