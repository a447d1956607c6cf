// The world as a zip file and back, for handing a game in: every file of a
// directory of the page's file system, stored (no compression) with UTF-8
// names; reading takes stored and deflated entries, as zip tools write
// them, and checks each against its CRC-32 before anything is replaced.
'use strict';

const WorldZip = (() => {
  const kCrcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc32 = bytes => {
    let c = 0xFFFFFFFF;
    for (const b of bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  };

  // Every file under dir as [relative name, bytes], directories as "name/".
  function listFiles(FS, dir, prefix = '') {
    const files = [];
    for (const name of FS.readdir(dir).sort()) {
      if (name === '.' || name === '..') continue;
      const path = `${dir}/${name}`;
      if (FS.isDir(FS.stat(path).mode)) {
        files.push([`${prefix}${name}/`, new Uint8Array(0)]);
        files.push(...listFiles(FS, path, `${prefix}${name}/`));
      } else {
        files.push([`${prefix}${name}`, FS.readFile(path)]);
      }
    }
    return files;
  }

  // Every entry dated 1 January 1993, the game's first month (DOS date).
  const kDosDate = (1993 - 1980) << 9 | 1 << 5 | 1;

  function toZip(FS, dir) {
    const encoder = new TextEncoder();
    const parts = [], central = [];
    let offset = 0;
    for (const [name, bytes] of listFiles(FS, dir)) {
      const n = encoder.encode(name), crc = crc32(bytes);
      const local = new DataView(new ArrayBuffer(30 + n.length));
      local.setUint32(0, 0x04034b50, true);
      local.setUint16(4, 20, true);       // version needed
      local.setUint16(6, 0x0800, true);   // UTF-8 names; stored, at 8
      local.setUint16(12, kDosDate, true);
      local.setUint32(14, crc, true);
      local.setUint32(18, bytes.length, true);
      local.setUint32(22, bytes.length, true);
      local.setUint16(26, n.length, true);
      new Uint8Array(local.buffer).set(n, 30);
      const entry = new DataView(new ArrayBuffer(46 + n.length));
      entry.setUint32(0, 0x02014b50, true);
      entry.setUint16(4, 20, true);       // made by
      entry.setUint16(6, 20, true);       // version needed
      entry.setUint16(8, 0x0800, true);
      entry.setUint16(14, kDosDate, true);
      entry.setUint32(16, crc, true);
      entry.setUint32(20, bytes.length, true);
      entry.setUint32(24, bytes.length, true);
      entry.setUint16(28, n.length, true);
      entry.setUint32(42, offset, true);
      new Uint8Array(entry.buffer).set(n, 46);
      parts.push(new Uint8Array(local.buffer), bytes);
      central.push(new Uint8Array(entry.buffer));
      offset += local.byteLength + bytes.length;
    }
    const size = central.reduce((total, c) => total + c.length, 0);
    const end = new DataView(new ArrayBuffer(22));
    end.setUint32(0, 0x06054b50, true);
    end.setUint16(8, central.length, true);
    end.setUint16(10, central.length, true);
    end.setUint32(12, size, true);
    end.setUint32(16, offset, true);
    return new Blob([...parts, ...central, new Uint8Array(end.buffer)], {type: 'application/zip'});
  }

  async function inflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The entries of a zip file through its central directory: [name, bytes].
  async function readZip(buffer) {
    const view = new DataView(buffer);
    let end = buffer.byteLength - 22;
    while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) end--;
    if (end < 0) throw new Error('not a zip file');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    const decoder = new TextDecoder();
    const entries = [];
    for (let i = 0; i < count; i++) {
      if (view.getUint32(at, true) !== 0x02014b50) throw new Error('a damaged zip file');
      const method = view.getUint16(at + 10, true), packed = view.getUint32(at + 20, true);
      const nameLength = view.getUint16(at + 28, true);
      const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      const name = decoder.decode(new Uint8Array(buffer, at + 46, nameLength));
      const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
      const raw = new Uint8Array(buffer, data, packed);
      if (method !== 0 && method !== 8) throw new Error(`${name}: a compression the page cannot read`);
      const bytes = method === 8 ? await inflate(raw) : raw.slice();
      if (crc32(bytes) !== view.getUint32(at + 16, true)) throw new Error(`${name}: a damaged entry`);
      entries.push([name, bytes]);
      at += 46 + skip;
    }
    return entries;
  }

  // Replaces every file under dir with the zip's; names that would leave
  // dir are refused before anything changes.
  async function fromZip(FS, dir, buffer) {
    const entries = await readZip(buffer);
    for (const [name] of entries) {
      if (name.startsWith('/') || name.split('/').some(part => part === '..') || name.includes('\\'))
        throw new Error(`${name}: a name outside the world`);
    }
    const remove = path => {
      for (const name of FS.readdir(path)) {
        if (name === '.' || name === '..') continue;
        const inner = `${path}/${name}`;
        if (FS.isDir(FS.stat(inner).mode)) {
          remove(inner);
          FS.rmdir(inner);
        } else {
          FS.unlink(inner);
        }
      }
    };
    remove(dir);
    for (const [name, bytes] of entries) {
      const parts = name.split('/').filter(Boolean);
      let path = dir;
      for (const part of parts.slice(0, name.endsWith('/') ? parts.length : -1)) {
        path += `/${part}`;
        if (!FS.analyzePath(path).exists) FS.mkdir(path);
      }
      if (!name.endsWith('/')) FS.writeFile(`${dir}/${name}`, bytes);
    }
  }

  return {toZip, fromZip, listFiles, crc32};
})();

// The page has it as a global; the tests load it as a module.
if (typeof module !== 'undefined') module.exports = WorldZip;
