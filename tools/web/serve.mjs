// Serves the web page's folder on 127.0.0.1 and prints the address to open.
// Usage: node serve.mjs FOLDER [PORT]   (PORT 0 picks a free one; the default is 8080)
// As a web host would: each file with its type (the wasm as application/wasm, which streaming
// compilation needs), compressed ahead with brotli or gzip for browsers that accept it, with an
// ETag so a browser (and the service worker's update) revalidates instead of downloading again,
// and the service worker allowed over the page's folder. The compressed files are kept in the
// folder's hidden .compressed/ by content, so only a changed file is compressed again.
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { mkdir, readdir, readFile, rename, stat, unlink, writeFile } from 'node:fs/promises';
import { extname, join, normalize, relative, resolve, sep } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, gzip } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

function encodingFor(accepted) {
  if (/\bbr\b/.test(accepted)) return 'br';
  if (/\bgzip\b/.test(accepted)) return 'gzip';
  return null;
}

// Pictures are compressed already. The data files are mostly pictures and music: the best
// brotli gains nothing on them and would take long.
const incompressible = new Set(['.png']);
const encoders = {
  br: (body, ext) => promisify(brotliCompress)(body, { params: {
    [constants.BROTLI_PARAM_QUALITY]: ext === '.data' ? 9 : 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: body.length } }),
  gzip: (body) => promisify(gzip)(body, { level: 9 }),
};

// The bytes to send for one file in one encoding (null: as it is), and its ETag.
async function prepared(root, file, encoding) {
  const raw = await readFile(file);
  const hash = createHash('sha256').update(raw).digest('hex').slice(0, 20);
  if (!encoding || incompressible.has(extname(file))) return [raw, `"${hash}"`, null];
  const kept = join(root, '.compressed', `${hash}.${encoding}`);
  let body;
  try {
    body = await readFile(kept);
  } catch {
    body = await encoders[encoding](raw, extname(file));
    await mkdir(join(root, '.compressed'), { recursive: true });
    await writeFile(`${kept}.tmp`, body);
    await rename(`${kept}.tmp`, kept);
  }
  return [body, `"${hash}-${encoding}"`, encoding];
}

async function filesIn(folder) {
  const entries = await readdir(folder, { withFileTypes: true, recursive: true });
  return entries.filter((e) => e.isFile() && !relative(folder, join(e.parentPath ?? e.path, e.name)).startsWith('.'))
    .map((e) => join(e.parentPath ?? e.path, e.name));
}

// The server's switchTo(FOLDER) serves another folder from then on, as a host does when a new
// build is put up.
export async function serve(folder, port = 8080) {
  let root;
  // By file, its size, its modification time and the encoding.
  const cached = new Map();
  const lookUp = async (file, encoding) => {
    const info = await stat(file);
    const key = `${file}:${info.size}:${info.mtimeMs}:${encoding}`;
    if (!cached.has(key)) cached.set(key, prepared(root, file, encoding));
    return cached.get(key);
  };
  // Ready before the first request, as files on a host are; what older builds left is dropped.
  const switchTo = async (next) => {
    const dir = resolve(next);
    const used = new Set();
    root = dir;
    for (const file of await filesIn(dir))
      for (const encoding of ['br', 'gzip']) {
        const [, tag, sent] = await lookUp(file, encoding);
        if (sent) used.add(`${tag.slice(1, -1).split('-')[0]}.${sent}`);
      }
    const keep = join(dir, '.compressed');
    for (const name of await readdir(keep).catch(() => []))
      if (!used.has(name)) await unlink(join(keep, name)).catch(() => {});
  };
  await switchTo(folder);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
      // Nothing outside the folder, whatever the request's dots and slashes say, and nothing
      // hidden in it.
      if (!file.startsWith(root + sep) || relative(root, file).startsWith('.'))
        throw Object.assign(new Error(), { code: 'ENOENT' });
      const [body, tag, encoding] = await lookUp(file, encodingFor(req.headers['accept-encoding'] || ''));
      const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', ETag: tag, Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (file.endsWith(`${sep}sw.js`)) headers['Service-Worker-Allowed'] = '/';
      if (req.headers['if-none-match'] === tag) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'EISDIR' ? 404 : 500);
      res.end();
    }
  });
  server.switchTo = switchTo;
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, port === undefined ? 8080 : Number(port));
  console.log(`Serving ${resolve(folder)}: open http://127.0.0.1:${server.address().port}/`);
}
