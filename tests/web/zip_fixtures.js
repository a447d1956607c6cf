// Zip files for the tests of the page's zip reader, written field by field
// as zip tools write them, some entries deflated, some with sizes or flags
// that lie; and a deflate stream that inflates to far more than its size.
'use strict';

const zlib = require('node:zlib');
const WorldZip = require('../../web/world_zip.js');

const asBuffer = data => (typeof data === 'string' ? Buffer.from(data) : Buffer.from(data));

// entries: {name, data, deflate, packed (the stored bytes as they are),
// size and crc (the declared ones), flags, method, utf8 (false: the name's
// bytes are given as nameBytes)}.
function zipOf(entries) {
  const locals = [], centrals = [];
  let offset = 0;
  for (const entry of entries) {
    const raw = asBuffer(entry.data ?? '');
    const packed = entry.packed ?? (entry.deflate ? zlib.deflateRawSync(raw) : raw);
    const method = entry.method ?? (entry.deflate || entry.packed ? 8 : 0);
    const name = entry.nameBytes ?? Buffer.from(entry.name);
    const flags = entry.flags ?? (entry.nameBytes ? 0 : 0x0800);
    const header = (signature, size, shift) => {
      const bytes = Buffer.alloc(size);
      bytes.writeUInt32LE(signature, 0);
      bytes.writeUInt16LE(20, 4);
      bytes.writeUInt16LE(flags, 6 + shift);
      bytes.writeUInt16LE(method, 8 + shift);
      bytes.writeUInt32LE(entry.crc ?? WorldZip.crc32(raw), 14 + shift);
      bytes.writeUInt32LE(packed.length, 18 + shift);
      bytes.writeUInt32LE(entry.size ?? raw.length, 22 + shift);
      bytes.writeUInt16LE(name.length, 26 + shift);
      return bytes;
    };
    const central = header(0x02014b50, 46, 2);
    central.writeUInt32LE(offset, 42);
    const local = Buffer.concat([header(0x04034b50, 30, 0), name, packed]);
    locals.push(local);
    centrals.push(central, name);
    offset += local.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(entries.length, 8);
  end.writeUInt16LE(entries.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  const zip = Buffer.concat([...locals, directory, end]);
  return zip.buffer.slice(zip.byteOffset, zip.byteOffset + zip.length);
}

// A raw deflate stream of `mebibytes` MiB of zero bytes in about a
// kilobyte a MiB: one MiB deflated without its end, repeated, then an
// empty last block.
function zeroBomb(mebibytes) {
  const part = zlib.deflateRawSync(Buffer.alloc(1 << 20), {finishFlush: zlib.constants.Z_SYNC_FLUSH});
  return Buffer.concat([...new Array(mebibytes).fill(part), Buffer.from([0x01, 0x00, 0x00, 0xFF, 0xFF])]);
}

// A world's files as {name: text} into zip entries under a prefix.
const worldEntries = (files, prefix = '', deflate = false) =>
  Object.entries(files).map(([name, data]) => ({name: prefix + name, data, deflate}));

module.exports = {zipOf, zeroBomb, worldEntries};
