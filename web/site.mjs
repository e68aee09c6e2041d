// Makes the site folder a host serves from the build's output:
//   node site.mjs --app DIR --page DIR --icons DIR --version V --out SITE
// The game's files and icons get their content's hash in their names, so a host may cache
// them for good and can never pair one build's code with another's data. The page, its
// manifest and the service worker keep fixed names; the page and the worker carry the list of
// this build's files, and every file has a brotli and a gzip copy beside it.
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { parseArgs } from 'node:util';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const { values: args } = parseArgs({ options: {
  app: { type: 'string' }, page: { type: 'string' }, icons: { type: 'string' },
  version: { type: 'string' }, out: { type: 'string' },
} });
for (const name of ['app', 'page', 'icons', 'version', 'out']) {
  if (!args[name]) {
    console.error('usage: node site.mjs --app DIR --page DIR --icons DIR --version V --out SITE');
    process.exit(2);
  }
}

// Stale hashed files of earlier builds would otherwise pile up, and be served.
rmSync(args.out, { recursive: true, force: true });
mkdirSync(args.out, { recursive: true });

const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
const hashed = [];
const plain = [];
function write(name, bytes) {
  writeFileSync(join(args.out, name), bytes);
  return name;
}
// Writes `file` under its name with ten hex digits of its hash before the extension.
function writeHashed(name, bytes) {
  const extension = extname(name);
  const stem = name.slice(0, name.length - extension.length);
  hashed.push(write(`${stem}.${digest(bytes).slice(0, 10)}${extension}`, bytes));
  return hashed[hashed.length - 1];
}

const files = {};
for (const [key, name] of [['js', 'nook.js'], ['wasm', 'nook.wasm'], ['data', 'nook.data']]) {
  const bytes = readFileSync(join(args.app, name));
  files[key] = { name: writeHashed(name, bytes), size: bytes.length };
}

const icon = (name) => writeHashed(name, readFileSync(join(args.icons, name)));
const manifest = JSON.parse(readFileSync(join(args.page, 'manifest.webmanifest'), 'utf8'));
manifest.icons = [
  { src: icon('icon-192.png'), sizes: '192x192', type: 'image/png', purpose: 'any' },
  { src: icon('icon-512.png'), sizes: '512x512', type: 'image/png', purpose: 'any' },
  { src: icon('icon-maskable-512.png'), sizes: '512x512', type: 'image/png',
    purpose: 'maskable' },
];
plain.push(write('manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n'));
const touchIcon = icon('icon-180.png');

// An icon file holding one PNG picture, which every browser reads.
const favicon = readFileSync(join(args.icons, 'icon-32.png'));
const header = Buffer.alloc(22);
header.writeUInt16LE(1, 2);  // an icon file
header.writeUInt16LE(1, 4);  // one picture
header.writeUInt8(32, 6);
header.writeUInt8(32, 7);
header.writeUInt16LE(1, 10);  // colour planes
header.writeUInt16LE(32, 12);  // bits per pixel
header.writeUInt32LE(favicon.length, 14);
header.writeUInt32LE(header.length, 18);
plain.push(write('favicon.ico', Buffer.concat([header, favicon])));

// One name for this set of files: the worker's cache is named after it, and the page holds it.
const set = digest([...hashed].sort().join('\n') + args.version).slice(0, 12);
const build = { version: args.version, set, files };
let page = readFileSync(join(args.page, 'index.html'), 'utf8');
const buildTag = '<script id="build" type="application/json">{}</script>';
for (const [placeholder, text] of [
  [buildTag, buildTag.replace('{}', JSON.stringify(build))],
  ['href="apple-touch-icon.png"', `href="${touchIcon}"`]]) {
  if (!page.includes(placeholder)) throw new Error(`index.html has no ${placeholder}`);
  page = page.replace(placeholder, text);
}
plain.push(write('index.html', page));

const worker = readFileSync(join(args.page, 'sw.js'), 'utf8');
const precache = { set, hashed, plain };
write('sw.js', `const precache = ${JSON.stringify(precache)};\n${worker}`);

// A copy no smaller than its file (a picture is compressed already) is left out: the host then
// sends the file itself.
for (const name of readdirSync(args.out)) {
  const bytes = readFileSync(join(args.out, name));
  const copies = {
    '.br': brotliCompressSync(bytes, { params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
    '.gz': gzipSync(bytes, { level: 9 }),
  };
  for (const [suffix, copy] of Object.entries(copies)) {
    if (copy.length < bytes.length) writeFileSync(join(args.out, name + suffix), copy);
  }
}
