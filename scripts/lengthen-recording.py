#!/usr/bin/env python3
"""Lengthens a raw recording (.krr) for looking at long graphs.

Usage: scripts/lengthen-recording.py INPUT.krr OUTPUT.krr [HOURS]

The records keep their bytes; their time stamps are spread so that the
recording spans HOURS (default 8) from its first stamp. A record is the data
type's code (u32) and the stamp (FILETIME, u64) followed by its fields; the
record size is found as the first one at which the code and rising stamps
repeat through the file.
"""
import struct
import sys


def record_size(data):
    code, first = struct.unpack_from('<IQ', data, 4)
    body = len(data) - 4
    for size in range(12, 4096):
        if body % size:
            continue
        count = body // size
        stamps = []
        for i in range(min(count, 64)):
            c, stamp = struct.unpack_from('<IQ', data, 4 + i * size)
            if c != code:
                break
            stamps.append(stamp)
        else:
            if all(b >= a for a, b in zip(stamps, stamps[1:])):
                return size
    sys.exit('no record size fits the file')


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    data = open(sys.argv[1], 'rb').read()
    hours = float(sys.argv[3]) if len(sys.argv) > 3 else 8.0
    size = record_size(data)
    count = (len(data) - 4) // size
    if count < 2:
        sys.exit('a recording of fewer than two records')
    first = struct.unpack_from('<Q', data, 8)[0]
    last = struct.unpack_from('<Q', data, 8 + (count - 1) * size)[0]
    factor = hours * 3600 * 10**7 / max(last - first, 1)
    out = bytearray(data)
    for i in range(count):
        at = 8 + i * size
        stamp = struct.unpack_from('<Q', data, at)[0]
        struct.pack_into('<Q', out, at, first + int((stamp - first) * factor))
    open(sys.argv[2], 'wb').write(out)
    print(f'{count} records of {size} bytes over {hours} hours')


main()
