# Checks the frame of a DWG file of the 2000 format against the published description of the
# format, independently of the writer: the version, the section locators and the file header's
# check sum (seed 0, then the constant for the number of locators), the sentinels and check sums
# of the header-variable and class sections, every page of the object map and every object it
# points to (size, check sum, and the handle at its start). Prints "ok" and counts, or the faults.
import struct
import sys

HEADER_BEGIN = bytes.fromhex("CF7B1F23FDDE38A95F7C68B84E6D335F")
HEADER_END = bytes.fromhex("3084E0DC0221C756A0839747B192CCA0")
CLASSES_BEGIN = bytes.fromhex("8DA1C4B8C4A9F8C5C0DCF45FE7CFB68A")
CLASSES_END = bytes.fromhex("725E3B473B56073A3F230BA018304975")
FILE_HEADER_END = bytes.fromhex("95A04E2899821AE55E41E05F9D3A4D00")
XOR_BY_LOCATORS = {3: 0xA598, 4: 0x8101, 5: 0x3CC4, 6: 0x8461}


def crc16(data, seed):
    crc = seed
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


class Bits:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def bit(self):
        b = (self.data[self.pos // 8] >> (7 - self.pos % 8)) & 1
        self.pos += 1
        return b

    def bits(self, n):
        v = 0
        for _ in range(n):
            v = (v << 1) | self.bit()
        return v

    def rc(self):
        return self.bits(8)

    def bs(self):
        code = self.bits(2)
        if code == 0:
            return self.rc() | (self.rc() << 8)
        return (self.rc(), 0, 256)[code - 1]

    def handle(self):
        code, count = self.bits(4), self.bits(4)
        value = 0
        for _ in range(count):
            value = (value << 8) | self.rc()
        return code, value


def modular_char(data, pos, signed):
    value, shift = 0, 0
    while True:
        b = data[pos]
        pos += 1
        if b & 0x80:
            value |= (b & 0x7F) << shift
            shift += 7
            continue
        if signed:
            value |= (b & 0x3F) << shift
            if b & 0x40:
                value = -value
        else:
            value |= b << shift
        return value, pos


def check(path):
    data = open(path, "rb").read()
    faults = []
    if data[:6] != b"AC1015":
        return [f"version {data[:6]!r}"], {}
    count = struct.unpack_from("<I", data, 0x15)[0]
    locators = {}
    for i in range(count):
        number, seeker, size = struct.unpack_from("<BII", data, 0x19 + 9 * i)
        locators[number] = (seeker, size)
    end = 0x19 + 9 * count
    stored = struct.unpack_from("<H", data, end)[0]
    expected = crc16(data[:end], 0) ^ XOR_BY_LOCATORS.get(count, 0)
    if stored != expected:
        faults.append(f"file header check sum {stored:04X}, expected {expected:04X}")
    if data[end + 2:end + 18] != FILE_HEADER_END:
        faults.append("file header sentinel")
    for number, begin, finish, name in ((0, HEADER_BEGIN, HEADER_END, "header"),
                                        (1, CLASSES_BEGIN, CLASSES_END, "classes")):
        seeker, size = locators[number]
        if data[seeker:seeker + 16] != begin:
            faults.append(f"{name} start sentinel")
        length = struct.unpack_from("<I", data, seeker + 16)[0]
        body = data[seeker + 16:seeker + 20 + length]
        stored = struct.unpack_from("<H", data, seeker + 20 + length)[0]
        if crc16(body, 0xC0C1) != stored:
            faults.append(f"{name} check sum")
        if data[seeker + 22 + length:seeker + 38 + length] != finish:
            faults.append(f"{name} end sentinel")
        if size != length + 38:
            faults.append(f"{name} size {size}, expected {length + 38}")
    # The object map: pages of handle and place offsets, each with its big-endian check sum.
    seeker, size = locators[2]
    pos, objects = seeker, []
    while True:
        page = struct.unpack_from(">H", data, pos)[0]
        stored = struct.unpack_from(">H", data, pos + page)[0]
        if crc16(data[pos:pos + page], 0xC0C1) != stored:
            faults.append(f"object map page at {pos} check sum")
        if page == 2:
            pos += 4
            break
        p, handle, place = pos + 2, 0, 0
        while p < pos + page:
            delta, p = modular_char(data, p, False)
            offset, p = modular_char(data, p, True)
            handle += delta
            place += offset
            objects.append((handle, place))
        pos += page + 2
    if pos - seeker != size:
        faults.append(f"object map size {size}, read {pos - seeker}")
    for handle, place in objects:
        word = struct.unpack_from("<H", data, place)[0]
        start, length = place + 2, word
        if word & 0x8000:
            length = (word & 0x7FFF) | (struct.unpack_from("<H", data, place + 2)[0] << 15)
            start += 2
        stored = struct.unpack_from("<H", data, start + length)[0]
        if crc16(data[place:start + length], 0xC0C1) != stored:
            faults.append(f"object {handle:X} check sum")
        bits = Bits(data[start:start + length])
        bits.bs()  # type
        bits.bits(32)  # size in bits
        code, own = bits.handle()
        if code != 0 or own != handle:
            faults.append(f"object at {place} has handle {own:X}, the map says {handle:X}")
    return faults, {"objects": len(objects), "locators": count}


faults, counts = check(sys.argv[1])
for f in faults:
    print("fault:", f)
if not faults:
    print("ok", " ".join(f"{k}={v}" for k, v in sorted(counts.items())))
