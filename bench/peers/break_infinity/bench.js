'use strict';
// The operations of bench_lint with break_infinity.js on amounts of the same size (1 to about 1e75),
// printed as JSON: operation -> operations per second (median of the samples).
const Decimal = require('break_infinity.js');

const COUNT = 1024;
const FACTORS = [2.03, 3.1, 1.15, 0.5, 17.5, 1.25, 0.7, 1.35];
const DIVISORS = [100, 5.5, 3, 6, 200, 1000, 4.5, 2.5];
const SAMPLES = 7;
const SAMPLE_SECONDS = 0.25;

let state = 0x2545f491;
function next() {
  // xorshift32
  state ^= state << 13;
  state >>>= 0;
  state ^= state >>> 17;
  state ^= state << 5;
  state >>>= 0;
  return state / 4294967296;
}

const high = [];
const low = [];
for (let i = 0; i < COUNT; i++) {
  let a = Decimal.fromMantissaExponent(1 + 9 * next(), Math.floor(next() * 75));
  let b = Decimal.fromMantissaExponent(1 + 9 * next(), Math.floor(next() * 75));
  if (a.lt(b)) [a, b] = [b, a];
  high.push(a);
  low.push(b);
}
const variedDivisors = [];
for (let i = 0; i < COUNT; i++) variedDivisors.push(1 + Math.floor(next() * 100000) / 997);

// One loop per operation, so that the engine can inline each call into its own loop.
const MASK = COUNT - 1;
const operations = {
  add(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].add(low[k & MASK]).e;
    return sink;
  },
  sub(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].sub(low[k & MASK]).e;
    return sink;
  },
  compare(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) if (low[k & MASK].gt(high[(k + 1) & MASK])) sink++;
    return sink;
  },
  mul_float(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].mul(FACTORS[k & 7]).e;
    return sink;
  },
  div_float(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].div(DIVISORS[k & 7]).e;
    return sink;
  },
  div_float_varied(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].div(variedDivisors[k & MASK]).e;
    return sink;
  },
  display(n) {
    let sink = 0;
    for (let k = 0; k < n; k++) sink += high[k & MASK].toString().length;
    return sink;
  },
};

let checksum = 0;
function opsPerSecond(operation) {
  // Batches of 2^k calls until a sample lasts long enough, then the median of the samples.
  const run = (n) => {
    const start = process.hrtime.bigint();
    checksum += operation(n);
    return Number(process.hrtime.bigint() - start) / 1e9;
  };
  let batch = 1 << 14;
  while (run(batch) < SAMPLE_SECONDS) batch *= 2;
  const rates = [];
  for (let s = 0; s < SAMPLES; s++) rates.push(batch / run(batch));
  rates.sort((x, y) => x - y);
  return rates[Math.floor(rates.length / 2)];
}

const result = {};
for (const [name, operation] of Object.entries(operations)) result[name] = opsPerSecond(operation);
process.stderr.write(`checksum ${checksum}\n`);
process.stdout.write(JSON.stringify(result) + '\n');
