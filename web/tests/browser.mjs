import { chromium } from 'playwright-core';

// Debian's Chromium, headless. It renders WebGL2 only through ANGLE's software rasteriser
// (its plain software GL gives a black page); the sandbox cannot start when run as root.
export function launchChromium(executablePath = '/usr/bin/chromium') {
  return chromium.launch({ executablePath, args: ['--use-angle=swiftshader',
                                                  '--enable-unsafe-swiftshader', '--no-sandbox',
                                                  '--mute-audio'] });
}
