// Serves a built site folder on loopback only, the way web/HOSTING.md asks a host to: the
// brotli or gzip copy the browser accepts, and long caching for hashed names only.
// As a program: node serve.mjs SITE [PORT] [BASE]  (BASE: the sub-path, default "/").
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};
// Ten hex digits of the content's hash before the extension (site.mjs names them so).
export const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/;

// What to send for `file` to a browser that accepts `accepted`: the copy, its encoding, and
// its headers.
function pick(file, accepted, plain) {
  const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream' };
  if (plain) return [{ path: file, headers: { ...headers, 'Cache-Control': 'no-store' } }];
  headers['Cache-Control'] = hashedName.test(file) ? 'public, max-age=31536000, immutable'
                                                   : 'no-cache';
  headers.Vary = 'Accept-Encoding';
  const copies = [];
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (accepted.includes(encoding)) {
      copies.push({ path: file + suffix, headers: { ...headers, 'Content-Encoding': encoding } });
    }
  }
  return [...copies, { path: file, headers }];
}

// Resolves with the server and its address once it listens; port 0 takes a free one. `base` is
// the sub-path the site lives under; `plain` sends every file as stored with no caching, as a
// host set up with nothing from the hosting note would at worst.
export function serve(site, port = 0, { base = '/', plain = false } = {}) {
  const root = resolve(site);
  if (!base.endsWith('/')) base += '/';
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path === base.replace(/\/$/, '') && base !== '/') {
      // The page's addresses are relative to the folder, so the folder needs its slash.
      response.writeHead(301, { Location: base }).end();
      return;
    }
    if (!path.startsWith(base)) {
      response.writeHead(404).end('not found');
      return;
    }
    const inside = path.slice(base.length);
    const file = normalize(join(root, inside === '' || inside.endsWith('/') ? inside + 'index.html'
                                                                           : inside));
    if (!file.startsWith(root + '/')) {
      response.writeHead(403).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] || '').split(',')
        .map((part) => part.trim().split(';')[0]);
    for (const { path: copy, headers } of pick(file, accepted, plain)) {
      let info;
      try {
        info = await stat(copy);
        if (!info.isFile()) continue;
      } catch {
        continue;
      }
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      if (!plain) headers.ETag = tag;
      if (!plain && request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      const body = await readFile(copy);
      response.writeHead(200, { ...headers, 'Content-Length': body.length });
      response.end(request.method === 'HEAD' ? undefined : body);
      return;
    }
    response.writeHead(404).end('not found');
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => {
      done({ server, url: `http://127.0.0.1:${server.address().port}${base}` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, port, base] = process.argv.slice(2);
  const { url } = await serve(site, Number(port || 8080), { base: base || '/' });
  console.log(`Nook is served at ${url} (Ctrl-C stops it)`);
}
