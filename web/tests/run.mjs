// Browser tests of the web build in Debian's Chromium:
//   node run.mjs --site build/web/site --native build/release/nook
// Each test prints one line; the exit code is the number of failures. --only REGEX runs the tests
// whose names match.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { launchChromium } from './browser.mjs';
import { serve } from './serve.mjs';

const { values: args } = parseArgs({ options: {
  site: { type: 'string' },
  native: { type: 'string' },
  chromium: { type: 'string', default: '/usr/bin/chromium' },
  // Runs only the tests whose names match this regular expression.
  only: { type: 'string' },
} });
if (!args.site || !args.native) {
  console.error('usage: node run.mjs --site SITE --native NOOK_BINARY');
  process.exit(2);
}

// The size the native headless run draws, so pictures compare pixel for pixel.
const phone = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true,
                isMobile: true };
const scriptDir = dirname(fileURLToPath(import.meta.url));
const seconds = (n) => ({ timeout: n * 1000 });
const noStorage = "Progress can't be saved in this browser";
const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

const { server, url } = await serve(args.site);
// The same site under a sub-path, as HOSTING.md has a host serve it.
const subPath = await serve(args.site, 0, { base: '/games/nook/' });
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

// A file of /data as the page holds it now, or null when there is none.
const dataFile = (page, path) => page.evaluate((path) => (Module.FS.analyzePath(path).exists
    ? Array.from(Module.FS.readFile(path)) : null), path);

// `nook replay FILE` with `flags` into a new data folder: its exit code, its output and the
// save it ended with.
function replayNatively(file, flags) {
  const data = mkdtempSync(join(scratch, 'replay-'));
  let status = 0;
  let output = '';
  try {
    output = execFileSync(args.native, ['replay', file, ...flags, '--data-dir', data],
                          { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    status = error.status;
    output = String(error.stdout) + String(error.stderr);
  }
  let save = null;
  try {
    save = Array.from(readFileSync(join(data, 'save.bin')));
  } catch {}
  return { status, output, save };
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

// The stored record of the save file; with `replacement`, put in its place.
const storedRecord = (page, replacement) => page.evaluate((replacement) => new Promise(
    (done, fail) => {
      const request = indexedDB.open('Nook');
      request.onerror = () => fail(request.error);
      request.onsuccess = () => {
        const transaction = request.result.transaction(['files'], 'readwrite');
        const store = transaction.objectStore('files');
        let contents;
        store.get('/data/save.bin').onsuccess = (event) => {
          contents = event.target.result;
          if (replacement === undefined) return;
          contents = replacement;
          store.put(contents, '/data/save.bin');
        };
        transaction.oncomplete = () => {
          request.result.close();
          done(contents);
        };
      };
    }), replacement);

// The code `nook levels link` gives the fifth shipped level ("Kitchen Diner").
let linkedCode;
function levelCode() {
  linkedCode ??= execFileSync(args.native, ['levels', 'link',
                                            join(scriptDir, '../../content/levels/level_05.json')],
                              { encoding: 'utf8' }).trim();
  return linkedCode;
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
  ['an unfocused, still consent screen draws no frames until the page has focus again', async () => {
    const page = await openGame(player);
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(1500);  // the screen's entrance
    await page.evaluate(() => {
      window.framesDrawn = 0;
      const onFrame = Module.onNookFrame;
      Module.onNookFrame = () => { ++window.framesDrawn; onFrame(); };
      window.dispatchEvent(new Event('blur'));
    });
    await page.waitForTimeout(1500);
    const unfocused = await page.evaluate(() => window.framesDrawn);
    check(unfocused <= 1, `${unfocused} frames drawn in 1.5 s out of focus`);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await until(page, 'frames again in focus', (before) => window.framesDrawn > before + 10, 10,
                unfocused);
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
    check((await state(page)).saveProblem === noStorage, 'the player is not told');
    await context.close();
  }],
  ['with no IndexedDB the game plays on and says progress cannot be saved', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
    });
    const page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent);
    await tap(page, 'consentAccept');
    await until(page, 'the town', () => nook.state().town);
    check((await state(page)).saveProblem === noStorage, 'not told: ' + (await state(page)).saveProblem);
    await until(page, 'the notice on screen', () => nook.state().saveNotice, 5);
    await context.close();
  }],
  ['a database that never opens (blocked) leaves the game playing, and says so', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      // Another tab holds the database open and never lets go: the open stays blocked.
      IDBFactory.prototype.open = function () {
        const request = {};
        setTimeout(() => request.onblocked && request.onblocked(new Event('blocked')), 10);
        return request;
      };
    });
    const page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent, 30);
    check((await state(page)).saveProblem === noStorage, 'not told');
    await context.close();
  }],
  ['a write the browser aborts is told, not retried every frame, and stored once it works', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      window.abortWrites = false;
      const transaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
        const made = transaction.call(this, stores, mode, ...rest);
        if (mode === 'readwrite' && window.abortWrites) {
          window.writeAttempts = (window.writeAttempts || 0) + 1;
          setTimeout(() => made.abort(), 0);
        }
        return made;
      };
    });
    const page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent);
    await until(page, 'the new save stored', () => Module.nookSaveStored());
    await page.evaluate(() => { window.abortWrites = true; });
    await tap(page, 'consentAccept');  // a save
    await until(page, 'the player told', () => nook.state().saveProblem !== '', 10);
    check((await state(page)).saveProblem === noStorage, 'told: ' + (await state(page)).saveProblem);
    await page.waitForTimeout(2000);  // 120 frames
    const attempts = await page.evaluate(() => window.writeAttempts);
    check(attempts <= 5, `${attempts} writes tried in 2 s (120 frames)`);
    await page.evaluate(() => { window.abortWrites = false; });
    await page.evaluate(() => Module.nookPersist(true));  // as when the page is hidden
    await until(page, 'the save stored', () => Module.nookSaveStored(), 10);
    await until(page, 'the problem gone', () => nook.state().saveProblem === '', 5);
    await context.close();
  }],
  ['over the storage quota the win is told unsaved, and the game plays on', async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    const session = await context.newCDPSession(page);
    const errors = [];
    page.on('console', (message) => {
      if (message.text().includes('cannot store the save')) errors.push(message.text());
    });
    await session.send('Storage.overrideQuotaForOrigin', { origin: new URL(url).origin,
                                                           quotaSize: 1024 });
    await page.goto(url + '?autoplay=1');
    await until(page, 'level 1 won', () => nook.state().levelsWon >= 1, 90);
    await until(page, 'the player told', () => nook.state().saveProblem !== '', 10);
    check((await state(page)).saveProblem === noStorage, 'told: ' + (await state(page)).saveProblem);
    await page.waitForTimeout(1000);
    check(errors.length < 20, `${errors.length} failed writes`);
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
  ['a screen with more pixels than the art draws only as many as the art has', async () => {
    const context = await browser.newContext({ ...phone, deviceScaleFactor: 3 });
    const page = await openGame(context);
    await until(page, 'the fitted canvas', () => canvas.width === 1080 && canvas.height === 1920);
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
    const asked = [];
    page.on('request', (request) => asked.push(new URL(request.url()).pathname));
    await page.goto(url);
    await until(page, 'the message', () => /needs WebGL2/.test(window.nookError || ''));
    check(await page.locator('#message').isVisible(), 'the message is on screen');
    check(!asked.some((path) => /\.(js|wasm|data)$/.test(path)),
          'the game was downloaded anyway: ' + asked.join(' '));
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
    await page.route('**/nook.*.data', async (route) => {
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
  ['the page can be installed: a valid manifest, and a worker that controls the page', async () => {
    const context = await browser.newContext(phone);
    const page = await openGame(context);
    const manifestUrl = new URL(await page.getAttribute('link[rel=manifest]', 'href'), url);
    const response = await context.request.get(manifestUrl.href);
    check(response.headers()['content-type'] === 'application/manifest+json',
          'manifest type ' + response.headers()['content-type']);
    const manifest = await response.json();
    // The game lays itself out for either orientation, so the installed app turns with the phone.
    check(manifest.name === 'Nook' && manifest.short_name && manifest.display === 'standalone' &&
          manifest.orientation === 'any' && manifest.start_url === './' &&
          /^#[0-9a-f]{6}$/.test(manifest.theme_color) &&
          /^#[0-9a-f]{6}$/.test(manifest.background_color), 'manifest: ' + JSON.stringify(manifest));
    for (const [sizes, purpose] of [['192x192', 'any'], ['512x512', 'any'],
                                    ['512x512', 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
      check(icon, `no ${purpose} icon of ${sizes}`);
      const picture = await (await context.request.get(new URL(icon.src, manifestUrl).href)).body();
      const [width, height] = [picture.readUInt32BE(16), picture.readUInt32BE(20)];
      check(picture.subarray(0, 8).equals(Buffer.from(pngSignature)) &&
            `${width}x${height}` === sizes, `${icon.src} is ${width}x${height}`);
    }
    const favicon = await context.request.get(url + 'favicon.ico');
    check(favicon.ok() && (await favicon.body()).readUInt16LE(2) === 1, 'no favicon.ico');
    await until(page, 'the worker in control', () => navigator.serviceWorker.controller !== null);
    const version = await page.evaluate(() => JSON.parse(
        document.getElementById('build').textContent).version);
    check(version === readFileSync(join(scriptDir, '../../VERSION'), 'utf8').trim(),
          'the page says version ' + version);
    await context.close();
  }],
  ['offline, a reload and a new visit both reach the town with the save kept', async () => {
    const context = await browser.newContext(phone);
    let page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(500);
    await tap(page, 'consentAccept');
    await until(page, 'the town', () => nook.state().town && !nook.state().consent);
    await until(page, 'the save stored', () => Module.nookSaveStored());
    await until(page, 'the worker in control', () => navigator.serviceWorker.controller !== null);
    await context.setOffline(true);
    await page.reload();
    await until(page, 'the town after an offline reload',
                () => window.nook && Module._NookState && nook.state().town, 60);
    await page.close();
    page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url + '?from=home-screen');
    await until(page, 'the town on an offline visit',
                () => window.nook && Module._NookState && nook.state().town, 60);
    check(!(await state(page)).consent, 'offline, the consent was asked again');
    await context.close();
  }],
  ['an update is fetched whole, said to be ready and played on the next visit', async () => {
    // Two builds in turn in one folder: this one, then one whose code and data differ.
    const folder = mkdtempSync(join(tmpdir(), 'nook-update-'));
    const newer = join(folder, 'newer');
    const raw = join(folder, 'raw');
    cpSync(join(args.site, '..', 'app'), raw, { recursive: true });
    writeFileSync(join(raw, 'nook.js'), readFileSync(join(raw, 'nook.js'), 'utf8') +
                  '\nModule.nookNewer = true;\n');
    writeFileSync(join(raw, 'nook.data'), Buffer.concat([readFileSync(join(raw, 'nook.data')),
                                                        Buffer.alloc(16)]));
    execFileSync(process.execPath, [join(scriptDir, '../site.mjs'), '--app', raw,
                                    '--page', join(scriptDir, '../page'),
                                    '--icons', join(args.site, '..', 'icons'),
                                    '--version', '99.0.0', '--out', newer]);
    const live = join(folder, 'live');
    cpSync(args.site, live, { recursive: true });
    const host = await serve(live);
    try {
      const context = await browser.newContext(phone);
      const fetched = [];
      context.on('request', (request) => fetched.push(new URL(request.url()).pathname));
      const open = async () => {
        const page = await context.newPage();
        page.on('pageerror', (error) => problems.push(error.message));
        await page.goto(host.url);
        await until(page, 'the first frame', () => window.nookFirstFrame !== undefined, 60);
        return page;
      };
      let page = await open();
      await until(page, 'the worker in control', () => navigator.serviceWorker.controller !== null);
      await page.close();
      // The new build goes up while an old page is open and another old visit comes.
      rmSync(live, { recursive: true });
      cpSync(newer, live, { recursive: true });
      const swapped = fetched.length;
      page = await open();
      check(!(await page.evaluate(() => Module.nookNewer)), 'the old page ran the new code');
      await until(page, 'the notice of a new version', () => window.nookUpdateReady === true, 60);
      check(await page.locator('#update').isVisible(), 'the notice is not on screen');
      const version = () => page.evaluate(
          () => JSON.parse(document.getElementById('build').textContent).version);
      check(await version() !== '99.0.0', 'the old visit shows the new page');
      await page.close();
      page = await open();
      await until(page, 'the new build on the next visit', () => Module.nookNewer === true, 60);
      check(await version() === '99.0.0', 'the next visit shows version ' + await version());
      // One cache remains, holding exactly the new build's files.
      const cached = await page.evaluate(async () => {
        const names = await caches.keys();
        const cache = await caches.open(names[0]);
        return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)) };
      });
      const newFiles = readdirSync(newer).filter((name) => !/\.(br|gz)$/.test(name) &&
                                                           name !== 'sw.js');
      check(cached.names.length === 1 && cached.files.sort().join() === newFiles.sort().join(),
            'cached: ' + JSON.stringify(cached));
      // After the new worker was found, only the new build's files were asked for.
      const asked = fetched.slice(fetched.indexOf('/sw.js', swapped) + 1)
          .filter((path) => path !== '/' && path !== '/sw.js').map((path) => path.slice(1));
      check(asked.length > 0 && asked.every((name) => newFiles.includes(name)),
            'asked after the update: ' + asked.join(' '));
      await context.close();
    } finally {
      host.server.close();
      rmSync(folder, { recursive: true, force: true });
    }
  }],
  ['served compressed from a sub-path, the game plays and keeps its save', async () => {
    const context = await browser.newContext(phone);
    const encodings = {};
    context.on('response', async (response) => {
      const name = new URL(response.url()).pathname;
      if (/nook\.[0-9a-f]{10}\.(js|wasm|data)$/.test(name) && !response.fromServiceWorker()) {
        const headers = await response.allHeaders();
        encodings[name] = [headers['content-encoding'], headers['cache-control'],
                           headers['content-type']];
      }
    });
    const page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(subPath.url + '?autoplay=1&pictures=0');
    await until(page, 'level 1 won', () => window.nook && Module._NookState &&
                                           nook.state().levelsWon >= 1, 90);
    await until(page, 'the save stored', () => Module.nookSaveStored());
    const served = Object.entries(encodings);
    check(served.length === 3 && served.every(([name, [encoding, cache]]) =>
        ['br', 'gzip'].includes(encoding) && /max-age=31536000, immutable/.test(cache) &&
        name.startsWith('/games/nook/')), 'served: ' + JSON.stringify(encodings));
    check(encodings[served.find(([name]) => name.endsWith('.wasm'))[0]][2] === 'application/wasm',
          'the code is not sent as application/wasm');
    const won = await state(page);
    await page.close();
    const back = await context.newPage();
    await back.goto(subPath.url);
    await until(back, 'the town again', () => window.nook && Module._NookState && nook.state().town,
                60);
    const now = await state(back);
    check(now.level === won.level && now.coins === won.coins,
          `after the visit: level ${now.level}, ${now.coins} coins; won: level ${won.level}, ` +
          `${won.coins} coins`);
    await context.close();
  }],
  ['a desktop player plays by the keyboard and a gamepad', async () => {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    await context.addInitScript(() => {
      // One gamepad of the standard layout, its buttons set by the test.
      const button = () => ({ pressed: false, touched: false, value: 0 });
      window.testPad = { id: 'test pad', index: 0, connected: true, mapping: 'standard',
                         timestamp: 0, axes: [0, 0, 0, 0],
                         buttons: Array.from({ length: 17 }, button) };
      navigator.getGamepads = () => [window.testPad, null, null, null];
    });
    const page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(500);  // the screen's entrance
    // Privacy policy, terms of use, then Accept; Enter presses it.
    for (let i = 0; i < 3; ++i) await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await until(page, 'the town after Enter', () => nook.state().town && !nook.state().consent);
    await page.waitForTimeout(500);
    const press = async (index) => {
      for (const down of [true, false]) {
        await page.evaluate(([index, down]) => {
          Object.assign(window.testPad.buttons[index], { pressed: down, value: down ? 1 : 0 });
          window.testPad.timestamp += 1;
        }, [index, down]);
        const frames = await page.evaluate(() => window.nookFrames);
        await until(page, 'frames', (frames) => window.nookFrames > frames + 2, 10, frames);
      }
    };
    // The right shoulder goes to the settings and then to the house; A starts the level.
    await press(5);
    await press(5);
    await press(0);
    await until(page, 'the level started from the gamepad',
                () => !nook.state().town && nook.state().phase === 2, 30);
    await context.close();
  }],
  ['a #level= link plays that level outside the list, then the town of the own progress', async () => {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url + '?autoplay=1&pictures=0#level=' + levelCode());
    await until(page, 'the game', () => window.Module && Module.onNookFrame, 60);
    await page.evaluate(() => {
      window.seen = [];
      const onFrame = Module.onNookFrame;
      Module.onNookFrame = () => {
        onFrame();
        if (!Module._NookState) return;
        const now = nook.state();
        const last = window.seen[window.seen.length - 1];
        if (!last || last.phase !== now.phase || last.town !== now.town) window.seen.push(now);
        // Once back in the town the test takes over: the autoplayer would play on.
        if (now.levelsWon >= 1 && now.town) Module._NookStopAutoplay();
      };
    });
    await until(page, 'the link\'s level won and the town', () => nook.state().levelsWon >= 1 &&
                nook.state().town && !nook.state().outsideList, 120);
    const seen = await page.evaluate(() => window.seen);
    const played = seen.filter((s) => s.outsideList);
    check(played.length > 0 && played.every((s) => s.levelName === 'Kitchen Diner'),
          'played: ' + JSON.stringify(played.map((s) => s.levelName)));
    const firstPlayed = seen.findIndex((s) => s.outsideList);
    check(seen.findIndex((s) => s.town) > firstPlayed,
          'the town came before the link\'s level, not after it');
    const now = await state(page);
    check(now.level === 1 && now.coins === 0,
          `after the link's level: level ${now.level}, ${now.coins} coins`);
    check(await page.evaluate(() => location.hash) === '', 'the link stays in the address');
    await until(page, 'the save stored', () => Module.nookSaveStored());
    await context.close();
  }],
  ['a damaged #level= link says why, and the game leaves the save as it was', async () => {
    check(afterLevel, 'needs the level played above');
    const before = await openGame(player);
    await until(before, 'the town', () => nook.state().town);
    await until(before, 'the save stored', () => Module.nookSaveStored());
    const saved = Array.from(await storedRecord(before));
    await before.close();
    const code = levelCode();
    const middle = Math.floor(code.length / 2);
    const damaged = code.slice(0, middle) + (code[middle] === 'A' ? 'B' : 'A') +
                    code.slice(middle + 1);
    const page = await player.newPage();
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(url + '#level=' + damaged);
    await until(page, 'the refusal', () => window.nookLevelRefused, 60);
    const shown = await page.locator('#message').innerText();
    check(/This level link cannot be played: .+/.test(shown) && /Play Nook/.test(shown),
          'the message: ' + shown);
    check(await page.locator('#message').isVisible(), 'the message is not on screen');
    check(await page.evaluate(() => window.nookFrames === undefined), 'the game ran anyway');
    await page.waitForTimeout(1000);
    const after = Array.from(await storedRecord(page));
    check(saved.length > 0 && after.join() === saved.join(), 'the stored save changed');
    // The game itself, as the message offers it, still has the player's progress.
    await page.locator('#message a').click();
    await until(page, 'the town', () => window.nook && Module._NookState && nook.state().town,
                60);
    check((await state(page)).level === afterLevel.level, 'the level is not kept');
    await page.close();
  }],
  ['Share on a level of the player\'s gives the page\'s own link to it, on screen too', async () => {
    const context = await browser.newContext(phone);
    await context.addInitScript(() => {
      window.sharedLinks = [];
      navigator.share = async (data) => { window.sharedLinks.push(data.url); };
    });
    const page = await openGame(context, '?pictures=0');
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(500);  // the screen's entrance
    await tap(page, 'consentAccept');
    await until(page, 'the town', () => nook.state().town);
    // The editor's folder, as it saves it: the content, and the level with its set beside it.
    await page.evaluate(() => {
      const copy = (from, to) => {
        Module.FS.mkdirTree(to);
        for (const name of Module.FS.readdir(from)) {
          if (name === '.' || name === '..') continue;
          const path = from + '/' + name;
          if (Module.FS.isDir(Module.FS.stat(path).mode)) copy(path, to + '/' + name);
          else Module.FS.writeFile(to + '/' + name, Module.FS.readFile(path));
        }
      };
      copy('/content', '/data/my-levels');
      const level = JSON.parse(Module.FS.readFile('/content/levels/level_05.json',
                                                  { encoding: 'utf8' }));
      Module.FS.writeFile('/data/my-levels/levelsets/my_kitchen_diner.json',
                          Module.FS.readFile('/content/levelsets/' + level.dataSetOne + '.json'));
      level.dataSetOne = 'my_kitchen_diner';
      Module.FS.writeFile('/data/my-levels/levels/my_kitchen_diner.json', JSON.stringify(level));
    });
    await tap(page, 'settingsButton');
    await tap(page, 'myLevelsButton');
    await tap(page, 'myLevelShare1');
    await until(page, 'the share sheet', () => window.sharedLinks.length > 0, 10);
    const links = await page.evaluate(() => window.sharedLinks);
    const expected = url + '#level=' + levelCode();
    check(links.length === 1 && links[0] === expected, 'shared: ' + JSON.stringify(links));
    check(await page.locator('#link').isVisible() &&
          (await page.locator('#linkText').innerText()) === expected, 'the link is not shown');
    check((await state(page)).town, 'sharing left the town');
    await context.close();
  }],
  ['a level played in the browser, its replay saved, plays natively to the same save', async () => {
    // Also a small phone's screen, with more device pixels than page pixels and its controls
    // made larger for them, which the recording's header carries to the replay.
    const screens = [{ ...phone }, { ...phone, viewport: { width: 320, height: 568 },
                                     deviceScaleFactor: 2 }];
    for (const screen of screens) {
      const { deviceScaleFactor } = screen;
      const context = await browser.newContext({ ...screen, acceptsDownloads: true });
      const page = await openGame(context, '?autoplay=1&pictures=0');
      await until(page, 'level 1 won', () => nook.state().levelsWon >= 1, 120);
      await page.evaluate(() => Module._NookStopAutoplay());
      await page.waitForTimeout(1000);
      const downloaded = page.waitForEvent('download', seconds(10));
      // The save read in the same turn as the recording is written out: no step between them.
      const { saved, save } = await page.evaluate(() => ({
        saved: Module._NookSaveReplay(), save: Array.from(Module.FS.readFile('/data/save.bin')) }));
      check(saved === 1, 'the game says it has no recording to save');
      const download = await downloaded;
      check(download.suggestedFilename() === 'last-session.nookreplay',
            'downloaded as ' + download.suggestedFilename());
      const file = join(scratch, `browser-session-${deviceScaleFactor}.nookreplay`);
      await download.saveAs(file);
      const kept = await dataFile(page, '/data/last-session.nookreplay');
      check(Buffer.from(kept).equals(readFileSync(file)), 'the download is not the kept file');
      for (const flags of [['--simulate'], ['--headless']]) {
        const replayed = replayNatively(file, flags);
        const how = `pixel ratio ${deviceScaleFactor}, nook replay ${flags}`;
        check(replayed.status === 0, `${how}: exit ${replayed.status}: ${replayed.output}`);
        check(replayed.save && Buffer.from(replayed.save).equals(Buffer.from(save)),
              `${how} ends with another save than the browser's`);
      }
      await context.close();
    }
  }],
  ['a session reloaded or killed in the middle keeps its recording readable to its last whole records', async () => {
    for (const how of ['reloaded', 'killed']) {
      const context = await browser.newContext(phone);
      // Killed: the page gets no word of its end, so only what it stored on the way is there.
      if (how === 'killed') {
        await context.addInitScript(() => {
          for (const kind of ['pagehide', 'visibilitychange', 'beforeunload', 'unload'])
            window.addEventListener(kind, (event) => event.stopImmediatePropagation(), true);
        });
      }
      const page = await openGame(context, '?autoplay=1&pictures=0');
      await page.waitForTimeout(3000);
      // What the browser's storage holds of the recording at one moment.
      const stored = await (await page.waitForFunction(() => Module.nookSaveStored() &&
          Array.from(Module.FS.readFile('/data/last-session.nookreplay')), null, seconds(10)))
          .jsonValue();
      await page.reload();
      // Its first frame: the game runs only once /data has been read from the storage.
      await until(page, `the game after it was ${how}`, () => window.nookFirstFrame !== undefined,
                  60);
      // The session cut short is now the previous one, and the new one is recorded anew.
      const previous = await dataFile(page, '/data/previous-session.nookreplay');
      check(previous !== null && previous.length >= stored.length,
            `${how}: kept ${previous && previous.length} bytes of a session that had ${stored.length}`);
      check(Buffer.from(previous.slice(0, stored.length)).equals(Buffer.from(stored)),
            `${how}: the kept session does not begin as the recorded one did`);
      const file = join(scratch, `${how}-session.nookreplay`);
      writeFileSync(file, Buffer.from(previous));
      const replayed = replayNatively(file, ['--simulate']);
      check(replayed.status === 0,
            `${how}: nook replay --simulate: exit ${replayed.status}: ${replayed.output}`);
      await context.close();
    }
  }],
  ['an appended file replaced or rotated is stored as it is now, not appended to', async () => {
    const context = await browser.newContext(phone);
    const page = await openGame(context);
    // Each case: the steps done to its files, each stored before the next (the operations of
    // one step together), and what /data holds after a reload.
    const bytes = (length, first) => Array.from({ length }, (_, i) => (first + i * 7) % 256);
    const cases = [
      { name: 'rotated, and the new file longer than the old one before it is stored', steps: [
        [['write', 'a.nookreplay', bytes(300, 1)]], [['append', 'a.nookreplay', bytes(100, 2)]],
        [['rename', 'a.nookreplay', 'a-old.nookreplay'], ['write', 'a.nookreplay', bytes(500, 3)]],
        [['append', 'a.nookreplay', bytes(50, 4)]]] },
      { name: 'rotated, then grown past the old size', steps: [
        [['write', 'b.nookreplay', bytes(300, 5)]],
        [['rename', 'b.nookreplay', 'b-old.nookreplay'], ['write', 'b.nookreplay', bytes(50, 6)]],
        [['append', 'b.nookreplay', bytes(500, 7)]]] },
      { name: 'rewritten longer in place', steps: [
        [['write', 'c.jsonl', bytes(200, 8)]], [['append', 'c.jsonl', bytes(20, 9)]],
        [['write', 'c.jsonl', bytes(600, 10)]]] },
      { name: 'rewritten shorter in place, then grown', steps: [
        [['write', 'd.nookreplay', bytes(400, 11)]], [['append', 'd.nookreplay', bytes(40, 12)]],
        [['write', 'd.nookreplay', bytes(30, 13)]], [['append', 'd.nookreplay', bytes(30, 14)]]] },
    ];
    const expected = {};
    for (const { steps } of cases) {
      for (const operations of steps) {
        for (const [operation, path, what] of operations) {
          if (operation === 'write') expected[path] = what;
          if (operation === 'append') expected[path] = expected[path].concat(what);
          if (operation === 'rename') {
            expected[what] = expected[path];
            delete expected[path];
          }
        }
        await page.evaluate((operations) => {
          for (const [operation, path, what] of operations) {
            const full = '/data/test-' + path;
            if (operation === 'write') Module.FS.writeFile(full, new Uint8Array(what));
            if (operation === 'append') {
              const stream = Module.FS.open(full, 'a');
              Module.FS.write(stream, new Uint8Array(what), 0, what.length);
              Module.FS.close(stream);
            }
            if (operation === 'rename') Module.FS.rename(full, '/data/test-' + what);
          }
          Module.nookPersist(true);
        }, operations);
        await until(page, 'the change stored', () => Module.nookSaveStored(), 10);
      }
    }
    await page.reload();
    await until(page, 'the game after the reload', () => window.nookFirstFrame !== undefined, 60);
    for (const { name, steps } of cases) {
      const paths = new Set(steps.flat().flatMap(([operation, path, what]) =>
        operation === 'rename' ? [path, what] : [path]));
      for (const path of paths) {
        const stored = await dataFile(page, '/data/test-' + path);
        check(stored !== null && Buffer.from(stored).equals(Buffer.from(expected[path])),
              `${name}: ${path} holds ${stored === null ? 'nothing' : stored.length + ' bytes'} ` +
              `that are not the ${expected[path].length} written`);
      }
    }
    await context.close();
  }],
  ['the editor opens with ?edit; a level made in it by taps is saved, played and won from it, and kept across a reload', async () => {
    const context = await browser.newContext(phone);
    const page = await openGame(context, '?edit&autoplay=1');
    const editor = () => page.evaluate(() => nook.editor());
    await until(page, 'the editor', () => nook.editor().ready);
    // Each tap gives a new screen, whose buttons the next tap presses.
    for (const [button, items] of [['add', 1], ['item >', 1], ['add', 2], ['undo', 1],
                                   ['redo', 2], ['add', 3]]) {
      const screen = (await editor()).screen;
      await tap(page, button);
      await until(page, `${items} items after ${button}`, ([items, screen]) =>
        nook.editor().screen > screen && nook.editor().items === items && nook.editor().ready,
                  60, [items, screen]);
    }
    const made = await editor();
    check(made.panel.includes('solvable'), 'the panel says ' + made.panel);
    console.log(`      the sliced verdict took ${made.slices} frames, the longest ${made.longestSliceMs} ms`);
    const screen = (await editor()).screen;
    await tap(page, 'Save');
    await until(page, 'the level saved', (screen) => nook.editor().screen > screen &&
                nook.editor().status.startsWith('saved as'), 60, screen);
    const id = (await editor()).status.slice('saved as '.length);
    await tap(page, 'Play');
    await until(page, 'the level played', () => nook.editor().playing);
    await until(page, 'back in the editor, the level won',
                () => !nook.editor().playing && nook.editor().status === 'played and won', 120);
    await until(page, 'the save stored', () => Module.nookSaveStored());
    await page.reload();
    await until(page, 'the editor after a reload',
                () => window.nook && Module._NookEditorState && nook.editor().ready, 60);
    check((await editor()).items === 3, 'the draft came back with ' + (await editor()).items);
    const saved = await page.evaluate((id) =>
      Module.FS.analyzePath('/data/my-levels/levels/' + id + '.json').exists, id);
    check(saved, `the saved level ${id} is not in the data folder after a reload`);
    await context.close();
  }],
  ['"Create" in the settings opens the editor', async () => {
    const context = await browser.newContext(phone);
    const page = await openGame(context);
    await until(page, 'the consent screen', () => nook.state().consent);
    await page.waitForTimeout(500);
    await tap(page, 'consentAccept');
    await until(page, 'the town', () => nook.state().town && !nook.state().consent);
    await tap(page, 'settingsButton');
    await tap(page, 'createButton');
    await until(page, 'the editor', () => window.nook && Module._NookEditorState &&
                                          nook.editor().ready, 60);
    check(new URL(page.url()).searchParams.has('edit'), 'the page is at ' + page.url());
    await context.close();
  }],
];

// On a loaded machine a page of the software renderer now and then stops drawing after its first
// frame or two, before its game has done anything (not yet understood; never seen with the page
// alone). A test that timed out on such a page runs once more, and says so; a second stall fails.
const stalled = (message) => /^waited .*the page has \{("state":\{\}|"frames":[12],)/.test(message);

let failures = 0;
for (const [name, run] of tests) {
  if (args.only && !new RegExp(args.only).test(name)) continue;
  for (let attempt = 1; ; ++attempt) {
    const start = Date.now();
    try {
      await run();
      check(problems.length === 0, 'errors on the page: ' + problems.join('; '));
      console.log(`ok    ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
      break;
    } catch (error) {
      const message = error.message.split('\n')[0];
      problems.length = 0;
      if (attempt === 1 && stalled(message)) {
        console.log(`again ${name}: the page stalled at its start (${message})`);
        continue;
      }
      ++failures;
      console.log(`FAIL  ${name}: ${message}`);
      break;
    }
  }
  problems.length = 0;
}
await browser.close();
server.close();
subPath.server.close();
rmSync(scratch, { recursive: true, force: true });
process.exit(failures);
