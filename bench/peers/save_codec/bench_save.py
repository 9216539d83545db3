#!/usr/bin/env python3
"""The save package in Python, as a peer of bench_save: the same steps (record packing or JSON,
DEFLATE through zlib, AES-256-CBC through the cryptography package, Base64, the package JSON) on
the very packages bench_save timed.

    bench_save.py FOLDER [--repetitions N] [--seconds S]

FOLDER holds package-<encoding>.json as bench_save writes them (BRAMBLEWICK_BENCH_SAVE_PACKAGES).
Each package is decoded once and checked to encode back to a package that decodes to the same
tree; then encoding and decoding are timed. Prints one JSON object:
{"<encoding>": {"encode_us": median, "decode_us": median, "bytes": package size}, ...}.
"""
import argparse
import json
import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tests", "persistence"))
import independent_save_codec as codec  # noqa: E402

EMAIL = "no email"


def per_call_seconds(call, seconds):
    """Seconds per call: enough calls to fill `seconds`, after one to warm up."""
    call()
    calls = 0
    start = time.perf_counter()
    while True:
        call()
        calls += 1
        elapsed = time.perf_counter() - start
        if elapsed >= seconds:
            return elapsed / calls


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=0.1, help="time of one repetition")
    parser.add_argument("--key", default=codec.DEFAULT_KEY)
    args = parser.parse_args()

    results = {}
    for encoding in range(8):
        path = os.path.join(args.folder, "package-%d.json" % encoding)
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as f:
            package = f.read()
        tree = codec.decode(args.key, package)
        if codec.decode(args.key, codec.encode(args.key, encoding, EMAIL, tree)) != tree:
            sys.stderr.write("bench_save.py: encoding %d does not survive a round trip\n" % encoding)
            return 1
        encode = [per_call_seconds(lambda: codec.encode(args.key, encoding, EMAIL, tree), args.seconds)
                  for _ in range(args.repetitions)]
        decode = [per_call_seconds(lambda: codec.decode(args.key, package), args.seconds)
                  for _ in range(args.repetitions)]
        results[str(encoding)] = {"encode_us": 1e6 * statistics.median(encode),
                                  "decode_us": 1e6 * statistics.median(decode), "bytes": len(package)}
    print(json.dumps(results))
    return 0


if __name__ == "__main__":
    sys.exit(main())
