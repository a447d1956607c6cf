// Raw deflate (RFC 1951) into a buffer of the size the zip file declares,
// and not a byte more: a stream that would write past it stops there, so a
// small file that inflates to gigabytes costs only the declared size. Every
// read of the input and every back reference is checked; a damaged stream
// stops as soon as it is seen. Synchronous, for the same answer in the
// browser, in Node.js and under the fuzzer.
'use strict';

const InflateRaw = (() => {
  // Why inflating stopped: 'longer' (more than the declared size) or
  // 'damaged' (not a whole deflate stream of exactly that size).
  class Stop extends Error {
    constructor(reason) {
      super(`inflating stopped: ${reason}`);
      this.reason = reason;
    }
  }

  const kMaxBits = 15;
  const kLengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                       35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  const kLengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const kDistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const kDistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  const kCodeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code as counts of codes per length and the symbols
  // in code order. An over-subscribed set of lengths is no code; an
  // incomplete one is kept, and a code it lacks stops the decoding.
  function huffman(lengths) {
    const count = new Uint16Array(kMaxBits + 1), symbol = new Uint16Array(lengths.length);
    for (const length of lengths) count[length]++;
    let left = 1;
    for (let length = 1; length <= kMaxBits; length++) {
      left = 2 * left - count[length];
      if (left < 0) throw new Stop('damaged');
    }
    const offset = new Uint16Array(kMaxBits + 2);
    for (let length = 1; length <= kMaxBits; length++) offset[length + 1] = offset[length] + count[length];
    lengths.forEach((length, s) => { if (length !== 0) symbol[offset[length]++] = s; });
    return {count, symbol, complete: left === 0};
  }

  let fixed = null;
  function fixedCodes() {
    if (fixed === null) {
      const lengths = Array.from({length: 288}, (_, s) => (s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8));
      fixed = {literals: huffman(lengths), distances: huffman(new Array(30).fill(5))};
    }
    return fixed;
  }

  function inflate(input, size) {
    const out = new Uint8Array(size);
    let at = 0, put = 0, bitBuffer = 0, bitCount = 0;

    const bits = need => {
      while (bitCount < need) {
        if (at >= input.length) throw new Stop('damaged');
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
      const value = bitBuffer & ((1 << need) - 1);
      bitBuffer >>>= need;
      bitCount -= need;
      return value;
    };

    const decode = code => {
      let value = 0, first = 0, index = 0;
      for (let length = 1; length <= kMaxBits; length++) {
        value |= bits(1);
        const count = code.count[length];
        if (value - first < count) return code.symbol[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
      }
      throw new Stop('damaged');
    };

    const stored = () => {
      bitBuffer = 0;
      bitCount = 0;
      if (at + 4 > input.length) throw new Stop('damaged');
      const length = input[at] | input[at + 1] << 8, check = input[at + 2] | input[at + 3] << 8;
      at += 4;
      if ((length ^ 0xFFFF) !== check || at + length > input.length) throw new Stop('damaged');
      if (put + length > size) throw new Stop('longer');
      out.set(input.subarray(at, at + length), put);
      at += length;
      put += length;
    };

    const codes = ({literals, distances}) => {
      for (;;) {
        const symbol = decode(literals);
        if (symbol < 256) {
          if (put >= size) throw new Stop('longer');
          out[put++] = symbol;
          continue;
        }
        if (symbol === 256) return;
        const l = symbol - 257;
        if (l >= kLengthBase.length) throw new Stop('damaged');
        const length = kLengthBase[l] + bits(kLengthExtra[l]);
        const d = decode(distances);
        if (d >= kDistanceBase.length) throw new Stop('damaged');
        const distance = kDistanceBase[d] + bits(kDistanceExtra[d]);
        if (distance > put) throw new Stop('damaged');
        if (put + length > size) throw new Stop('longer');
        for (let i = 0; i < length; i++, put++) out[put] = out[put - distance];
      }
    };

    const dynamicCodes = () => {
      const literalCount = bits(5) + 257, distanceCount = bits(5) + 1, lengthCount = bits(4) + 4;
      if (literalCount > 286 || distanceCount > 30) throw new Stop('damaged');
      const lengthLengths = new Array(19).fill(0);
      for (let i = 0; i < lengthCount; i++) lengthLengths[kCodeLengthOrder[i]] = bits(3);
      const lengthCode = huffman(lengthLengths);
      if (!lengthCode.complete) throw new Stop('damaged');
      const lengths = [];
      while (lengths.length < literalCount + distanceCount) {
        const symbol = decode(lengthCode);
        if (symbol < 16) {
          lengths.push(symbol);
          continue;
        }
        if (symbol === 16 && lengths.length === 0) throw new Stop('damaged');
        const value = symbol === 16 ? lengths[lengths.length - 1] : 0;
        const repeat = symbol === 16 ? 3 + bits(2) : symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        if (lengths.length + repeat > literalCount + distanceCount) throw new Stop('damaged');
        for (let i = 0; i < repeat; i++) lengths.push(value);
      }
      if (lengths[256] === 0) throw new Stop('damaged');
      return {literals: huffman(lengths.slice(0, literalCount)), distances: huffman(lengths.slice(literalCount))};
    };

    let last = 0;
    while (!last) {
      last = bits(1);
      const type = bits(2);
      if (type === 0) stored();
      else if (type === 1) codes(fixedCodes());
      else if (type === 2) codes(dynamicCodes());
      else throw new Stop('damaged');
    }
    if (put !== size) throw new Stop('damaged');
    return out;
  }

  return {inflate, Stop};
})();

if (typeof module !== 'undefined') module.exports = InflateRaw;
