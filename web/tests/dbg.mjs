import { launchChromium } from './browser.mjs';
import { serve } from './serve.mjs';
const site = process.argv[2];
const { url } = await serve(site);
const sub = await serve(site, 0, { base: '/games/nook/' });
const browser = await launchChromium('/usr/bin/chromium');
const phone = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
for (let round = 0; round < 6; ++round) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('ERR ' + e.message));
  await page.goto((round % 2 ? sub.url : url) + '?autoplay=1&pictures=0');
  let won = false;
  for (let s = 0; s < 60; ++s) {
    await page.waitForTimeout(1000);
    const st = await page.evaluate(() => ({ f: window.nookFrames, vis: document.visibilityState, focus: document.hasFocus(),
      st: window.Module && Module._NookState ? JSON.parse(Module.UTF8ToString(Module._NookState())) : null }));
    if (st.st && st.st.levelsWon >= 1) { console.log(round, 'won at', s, 's frames', st.f); won = true; break; }
    if (s % 10 === 9) console.log(round, s, JSON.stringify(st));
  }
  if (!won) console.log(round, 'NOT WON; logs:', logs.slice(-15).join(' | '));
  await context.close();
}
await browser.close();
process.exit(0);
