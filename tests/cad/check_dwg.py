# Checks the frame of a DWG file against the published description of the format, independently
# of the writer. The 2000 format: the version, the section locators and the file header's check
# sum (seed 0, then the constant for the number of locators). The paged 2004 format: the masked
# block of the file header with its 32-bit check sum, the page map and the section map, every
# data page's masked head with its two check sums, and the pages' data (literal runs only: the
# writer stores no back references); the 2010 and 2013 formats (AC1024, AC1027) in the same pages,
# with the high size word and the size in bits of the header and class sections, and objects led
# by the size of their handles, their type in two bits. The 2007 format (AC1021): the file header
# and every page checked as Reed-Solomon code words (their syndromes computed here by plain
# polynomial evaluation), its page and section maps, and the pages' data unpacked with the
# format's own decompression (literal runs in their byte order and all kinds of back
# references); its sections have the size in bits but no high size word, its objects the 2000
# layout. Then for all: the sentinels and check
# sums of the header-variable and class sections, every page of the object map and every object
# it points to (size, check sum, and the handle at its start). Prints "ok" and counts, or the
# faults.
import struct
import sys
import zlib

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


def page_checksum(seed, data):
    low, high = seed & 0xFFFF, seed >> 16
    for start in range(0, len(data), 0x15B0):
        for b in data[start:start + 0x15B0]:
            low += b
            high += low
        low %= 0xFFF1
        high %= 0xFFF1
    return (high << 16) | low


def unpack_literals(data, faults, where):
    # A literal run (length 1-15 plus 3, or 0 then zero bytes of 255 each and a last byte, plus
    # 18), then the end mark 0x11.
    pos = 0
    first = data[pos]
    pos += 1
    if first == 0:
        length = 0x0F
        while data[pos] == 0:
            length += 0xFF
            pos += 1
        length += data[pos]
        pos += 1
    elif first < 0x10:
        length = first
    else:
        faults.append(f"{where}: starts with opcode {first:02X}, not a literal run")
        return b""
    length += 3
    out = data[pos:pos + length]
    pos += length
    if pos >= len(data) or data[pos] != 0x11:
        faults.append(f"{where}: no end mark after the literal run")
    return out


def gf_multiply(a, b, polynomial):
    product = 0
    while b:
        if b & 1:
            product ^= a
        b >>= 1
        a <<= 1
        if a & 0x100:
            a ^= polynomial
    return product


def rs_unpack(data, pos, blocks, parity, faults, where):
    # Interleaved code words of 255 bytes: byte j of word i at pos + i + j * blocks. Each word,
    # read as the polynomial with byte j the coefficient of x^j, must vanish at alpha^1 ..
    # alpha^parity (alpha = x in GF(256) with the format's field polynomial). Gives the data.
    polynomial = 0x169 if parity == 16 else 0x11D
    out = bytearray()
    for i in range(blocks):
        word = [data[pos + i + j * blocks] for j in range(255)]
        for root_power in range(1, parity + 1):
            root = 1
            for _ in range(root_power):
                root = gf_multiply(root, 2, polynomial)
            value = 0
            for coefficient in reversed(word):
                value = gf_multiply(value, root, polynomial) ^ coefficient
            if value != 0:
                faults.append(f"{where}: Reed-Solomon word {i} does not vanish at alpha^{root_power}")
                break
        out += bytes(word[:255 - parity])
    return bytes(out)


# The place in the compressed data of each byte of a literal run of 1 to 32 bytes.
LITERAL_ORDER = {
    1: [0], 2: [1, 0], 3: [2, 1, 0], 4: [0, 1, 2, 3], 5: [4, 0, 1, 2, 3], 6: [5, 1, 2, 3, 4, 0],
    7: [6, 5, 1, 2, 3, 4, 0], 8: list(range(8)), 9: [8] + list(range(8)),
    10: [9] + list(range(1, 9)) + [0], 11: [10, 9] + list(range(1, 9)) + [0],
    12: [8, 9, 10, 11] + list(range(8)), 13: [12, 8, 9, 10, 11] + list(range(8)),
    14: [13, 9, 10, 11, 12] + list(range(1, 9)) + [0],
    15: [14, 13, 9, 10, 11, 12] + list(range(1, 9)) + [0],
}


def _sixteen(start):
    return list(range(start + 8, start + 16)) + list(range(start, start + 8))


LITERAL_ORDER.update({
    16: _sixteen(0), 17: list(range(9, 17)) + [8] + list(range(8)), 18: [17] + _sixteen(1) + [0],
    19: [18, 17, 16] + _sixteen(0), 20: [16, 17, 18, 19] + _sixteen(0),
    21: [20, 16, 17, 18, 19] + _sixteen(0), 22: [21, 20, 16, 17, 18, 19] + _sixteen(0),
    23: [22, 21, 20, 16, 17, 18, 19] + _sixteen(0), 24: list(range(16, 24)) + _sixteen(0),
    25: list(range(17, 25)) + [16] + _sixteen(0), 26: [25] + list(range(17, 25)) + [16] + _sixteen(0),
    27: [26, 25] + list(range(17, 25)) + [16] + _sixteen(0),
    28: [24, 25, 26, 27] + list(range(16, 24)) + _sixteen(0),
    29: [28, 24, 25, 26, 27] + list(range(16, 24)) + _sixteen(0),
    30: [29, 28, 24, 25, 26, 27] + list(range(16, 24)) + _sixteen(0),
    31: [30, 26, 27, 28, 29] + list(range(18, 26)) + _sixteen(2) + [1, 0],
    32: _sixteen(16) + _sixteen(0),
})


def decompress_2007(src, size):
    # The compressed form of the 2007 format: a literal run (its length from the first byte),
    # then instructions, each a back reference (offset, length) whose last byte may count a
    # short literal run after it.
    out = bytearray()
    pos = 0

    def byte():
        nonlocal pos
        pos += 1
        return src[pos - 1]

    def literal_length(opcode):
        length = opcode + 8
        if length == 0x17:
            n = byte()
            length += n
            if n == 0xFF:
                while True:
                    n = byte() | (byte() << 8)
                    length += n
                    if n != 0xFFFF:
                        break
        return length

    def literals(length):
        nonlocal pos
        while length > 0:
            piece = min(length, 32)
            for k in LITERAL_ORDER[piece]:
                out.append(src[pos + k])
            pos += piece
            length -= piece

    def instruction(opcode):
        kind = opcode >> 4
        if kind == 0:
            length = (opcode & 0x0F) + 0x13
            offset = byte()
            opcode = byte()
            length += (opcode >> 3) & 0x10
            offset += ((opcode & 0x78) << 5) + 1
        elif kind == 1:
            length = (opcode & 0x0F) + 3
            offset = byte()
            opcode = byte()
            offset += ((opcode & 0xF8) << 5) + 1
        elif kind == 2:
            offset = byte() | (byte() << 8)
            length = opcode & 7
            if opcode & 8 == 0:
                opcode = byte()
                length += opcode & 0xF8
            else:
                offset += 1
                length += byte() << 3
                opcode = byte()
                length += ((opcode & 0xF8) << 8) + 0x100
        else:
            length = opcode >> 4
            offset = opcode & 0x0F
            opcode = byte()
            offset += ((opcode & 0xF8) << 1) + 1
        return opcode, offset, length

    opcode = byte()
    length = 0
    if opcode >> 4 == 2:
        pos += 2
        length = byte() & 7
    while pos < len(src):
        literals(length or literal_length(opcode))
        if pos >= len(src):
            break
        opcode, offset, length = instruction(byte())
        while True:
            if offset < 1 or offset > len(out):
                raise ValueError(f"back reference {offset} before the start")
            for _ in range(length):
                out.append(out[-offset])
            length = opcode & 7
            if length != 0 or pos >= len(src):
                break
            opcode = byte()
            if opcode >> 4 == 0:
                break
            if opcode >> 4 == 0x0F:
                opcode &= 0x0F
            opcode, offset, length = instruction(opcode)
    if len(out) != size:
        raise ValueError(f"unpacked {len(out)} bytes, expected {size}")
    return bytes(out)


def unpack_2007(data, pos, packed, size, parity, factor, faults, where):
    # A page: its compressed data (rounded up to 8 bytes, times the factor) in Reed-Solomon
    # words; stored plainly where the compressed size is not below the size.
    k = 255 - parity
    blocks = (((packed + 7) & ~7) * factor + k - 1) // k
    if pos + blocks * 255 > len(data):
        faults.append(f"{where}: beyond the end of the file")
        return b""
    body = rs_unpack(data, pos, blocks, parity, faults, where)
    if packed >= size:
        return body[:size]
    try:
        return decompress_2007(body[:packed], size)
    except (ValueError, IndexError, KeyError) as e:
        faults.append(f"{where}: {e}")
        return b""


def sections_2007(data, faults):
    head = rs_unpack(data, 0x80, 3, 16, faults, "file header")
    length = struct.unpack_from("<i", head, 24)[0]
    if length >= 0:
        faults.append("file header stored compressed")
        return {}
    values = struct.unpack_from("<34Q", head, 32)
    if values[0] != 0x70 or values[1] != len(data) or values[29] != 0x60100:
        faults.append(f"file header values {values[0]:X} {values[1]} {values[29]:X}")
    map_at = 0x480 + values[7]
    pages = unpack_2007(data, map_at, values[10], values[11], 16, values[3], faults, "page map")
    places, pos = {}, 0x480
    for i in range(0, len(pages), 16):
        size, number = struct.unpack_from("<Qq", pages, i)
        places[number] = (pos, size)
        pos += size
    if places.get(values[8], (None,))[0] != map_at:
        faults.append("the page map does not find itself")
    if pos != len(data) or len(places) != values[12]:
        faults.append(f"pages end at {pos:X} of {len(data):X}, {len(places)} pages of {values[12]}")
    if values[24] not in places:
        faults.append("no section map")
        return {}
    info = unpack_2007(data, places[values[24]][0], values[22], values[25], 16, values[27], faults, "section map")
    pos, sections = 0, {}
    while pos + 64 <= len(info):
        size, largest, encrypted, _, name_length, _, _, count = struct.unpack_from("<8Q", info, pos)
        pos += 64
        name = info[pos:pos + name_length].decode("utf-16-le").rstrip("\0")
        pos += name_length
        content = bytearray(size)
        for _ in range(count):
            offset, _, number, page_size, packed, _, _ = struct.unpack_from("<7Q", info, pos)
            pos += 56
            where = f"{name} page {number}"
            if number not in places or page_size > largest or offset + page_size > size or encrypted:
                faults.append(f"{where}: does not fit its section")
                continue
            at, stored = places[number]
            blocks = (((packed + 7) & ~7) + 250) // 251
            if stored != (blocks * 255 + 31) & ~31:
                faults.append(f"{where}: {stored} bytes in the file for {blocks} code words")
            out = unpack_2007(data, at, packed, page_size, 4, 1, faults, where)
            content[offset:offset + len(out)] = out
        sections[name] = bytes(content)
    return sections


def masked_block():
    seed, out = 1, []
    for _ in range(0x6C):
        seed = (seed * 0x343FD + 0x269EC3) & 0xFFFFFFFF
        out.append((seed >> 16) & 0xFF)
    return bytes(out)


def system_page(data, pos, kind, faults):
    page_type, size, packed, compression, stored = struct.unpack_from("<5I", data, pos)
    if page_type != kind:
        faults.append(f"system page at {pos:X} of type {page_type:X}, expected {kind:X}")
    head = bytearray(data[pos:pos + 20])
    head[16:20] = b"\0\0\0\0"
    body = data[pos + 20:pos + 20 + packed]
    if page_checksum(page_checksum(0, head), body) != stored:
        faults.append(f"system page at {pos:X} check sum")
    if compression != 2:
        faults.append(f"system page at {pos:X} compression {compression}")
    out = unpack_literals(body, faults, f"system page at {pos:X}")
    if len(out) != size:
        faults.append(f"system page at {pos:X} holds {len(out)} bytes, its head says {size}")
    return out


def paged_sections(data, faults):
    block = bytes(a ^ b for a, b in zip(data[0x80:0xEC], masked_block()))
    if block[:12] != b"AcFssFcAJMB\0":
        faults.append("file header block id")
    stored = struct.unpack_from("<I", block, 0x68)[0]
    if zlib.crc32(block[:0x68] + b"\0\0\0\0") != stored:
        faults.append("file header block check sum")
    map_id = struct.unpack_from("<I", block, 0x50)[0]
    map_at = struct.unpack_from("<Q", block, 0x54)[0] + 0x100
    info_id = struct.unpack_from("<I", block, 0x5C)[0]
    pages_map = system_page(data, map_at, 0x41630E3B, faults)
    places, pos = {}, 0x100
    for i in range(0, len(pages_map), 8):
        number, size = struct.unpack_from("<iI", pages_map, i)
        places[number] = pos
        pos += size
    if places.get(map_id) != map_at:
        faults.append("the page map does not find itself")
    # The block names where the last page ends and where the copy of the file header starts,
    # both counted from the end of the file header; the pages fill the file up to that copy.
    last_end = struct.unpack_from("<Q", block, 0x2C)[0] + 0x100
    copy_at = struct.unpack_from("<Q", block, 0x34)[0] + 0x100
    if last_end != pos or copy_at != pos or len(data) != pos + 0x100:
        faults.append(f"pages end at {pos:X}, the block says {last_end:X} and {copy_at:X}")
    if data[pos:] != data[:0x100]:
        faults.append("the copy of the file header differs")
    info = system_page(data, places[info_id], 0x4163003B, faults)
    count = struct.unpack_from("<I", info, 0)[0]
    pos, sections = 20, {}
    for index in range(count):
        size, pages, largest, _, compressed, number, encrypted = struct.unpack_from("<Q6I", info, pos)
        name = info[pos + 32:pos + 96].split(b"\0")[0].decode()
        pos += 96
        content = bytearray(size)
        for _ in range(pages):
            page, packed, offset = struct.unpack_from("<IIQ", info, pos)
            pos += 16
            at = places[page]
            mask = 0x4164536B ^ at
            head = bytearray()
            for k in range(8):
                head += struct.pack("<I", struct.unpack_from("<I", data, at + 4 * k)[0] ^ mask)
            kind, section, packed_size, page_size, start, head_sum, data_sum, _ = struct.unpack("<8I", head)
            body = data[at + 32:at + 32 + packed_size]
            where = f"{name} page {page}"
            if kind != 0x4163043B or section != number or packed_size != packed or start != offset:
                faults.append(f"{where}: head does not match the section map")
            if page_checksum(0, body) != data_sum:
                faults.append(f"{where}: data check sum")
            head[20:24] = b"\0\0\0\0"
            if page_checksum(data_sum, head) != head_sum:
                faults.append(f"{where}: head check sum")
            if compressed != 2 or encrypted != 0:
                faults.append(f"{where}: compression {compressed}, encryption {encrypted}")
            out = unpack_literals(body, faults, where)
            if len(out) != page_size or len(out) > largest:
                faults.append(f"{where}: holds {len(out)} bytes, its head says {page_size}")
            content[offset:offset + len(out)] = out
        sections[name] = bytes(content)
    return sections


def check_framed(data, seeker, begin, finish, name, faults, high_size=False, size_in_bits=None):
    # From the 2010 format on (maintenance release above 3) a second size word follows the size;
    # from the 2007 format on the data's size in bits follows.
    extra = 4 if high_size else 0
    if size_in_bits is None:
        size_in_bits = high_size
    if data[seeker:seeker + 16] != begin:
        faults.append(f"{name} start sentinel")
    length = struct.unpack_from("<I", data, seeker + 16)[0]
    body = data[seeker + 16:seeker + 20 + extra + length]
    stored = struct.unpack_from("<H", data, seeker + 20 + extra + length)[0]
    if crc16(body, 0xC0C1) != stored:
        faults.append(f"{name} check sum")
    if data[seeker + 22 + extra + length:seeker + 38 + extra + length] != finish:
        faults.append(f"{name} end sentinel")
    if size_in_bits:
        # The data's size in bits up to its handles, and the flag of its text stream there.
        bits = struct.unpack_from("<I", data, seeker + 20 + extra)[0]
        end = (seeker + 20 + extra) * 8 + bits
        if bits < 33 or end > (seeker + 20 + extra + length) * 8:
            faults.append(f"{name} size in bits {bits}")
    return length + 38 + extra


def check_objects(data, seeker, objects_data, faults, later=False):
    # The object map: pages of handle and place offsets, each with its big-endian check sum.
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
    for handle, place in objects:
        word = struct.unpack_from("<H", objects_data, place)[0]
        start, length = place + 2, word
        if word & 0x8000:
            length = (word & 0x7FFF) | (struct.unpack_from("<H", objects_data, place + 2)[0] << 15)
            start += 2
        handle_bits = 0
        if later:
            # The 2010 format and later: the size in bits of the handles (unsigned modular
            # char) stands before the data, the type is coded in two bits.
            handle_bits, start = modular_char(objects_data, start, False)
        stored = struct.unpack_from("<H", objects_data, start + length)[0]
        if crc16(objects_data[place:start + length], 0xC0C1) != stored:
            faults.append(f"object {handle:X} check sum")
        bits = Bits(objects_data[start:start + length])
        if later:
            kind = bits.bits(2)
            bits.bits(8 if kind < 2 else 16)
            if handle_bits > length * 8:
                faults.append(f"object {handle:X} handle size {handle_bits}")
        else:
            bits.bs()  # type
            bits.bits(32)  # size in bits
        code, own = bits.handle()
        if code != 0 or own != handle:
            faults.append(f"object at {place} has handle {own:X}, the map says {handle:X}")
    return pos - seeker, len(objects)


def check(path):
    data = open(path, "rb").read()
    faults = []
    if data[:6] in (b"AC1018", b"AC1021", b"AC1024", b"AC1027"):
        sections = sections_2007(data, faults) if data[:6] == b"AC1021" else paged_sections(data, faults)
        for name in ("AcDb:Header", "AcDb:Classes", "AcDb:Handles", "AcDb:AcDbObjects", "AcDb:AuxHeader"):
            if name not in sections:
                faults.append(f"no section {name}")
        if faults:
            return faults, {}
        # The auxiliary header: its lead bytes and the format code of the version (25 for AC1018).
        aux = sections["AcDb:AuxHeader"]
        codes = {b"AC1018": 25, b"AC1021": 27, b"AC1024": 29, b"AC1027": 31}
        if aux[:3] != b"\xff\x77\x01" or struct.unpack_from("<H", aux, 3)[0] != codes.get(data[:6]):
            faults.append("auxiliary header")
        later = data[:6] in (b"AC1024", b"AC1027")
        high_size = later and data[0x0B] > 3
        in_bits = data[:6] != b"AC1018"
        check_framed(sections["AcDb:Header"], 0, HEADER_BEGIN, HEADER_END, "header", faults, high_size, in_bits)
        check_framed(sections["AcDb:Classes"], 0, CLASSES_BEGIN, CLASSES_END, "classes", faults, high_size,
                     in_bits)
        _, count = check_objects(sections["AcDb:Handles"], 0, sections["AcDb:AcDbObjects"], faults, later)
        return faults, {"objects": count, "sections": len(sections)}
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
        length = check_framed(data, seeker, begin, finish, name, faults)
        if size != length:
            faults.append(f"{name} size {size}, expected {length}")
    seeker, size = locators[2]
    read, count_objects = check_objects(data, seeker, data, faults)
    if read != size:
        faults.append(f"object map size {size}, read {read}")
    return faults, {"objects": count_objects, "locators": count}


if len(sys.argv) == 5 and sys.argv[1] == "--decompress-2007":
    # For the writer's tests: unpack the compressed data of a file to another.
    packed = open(sys.argv[2], "rb").read()
    open(sys.argv[4], "wb").write(decompress_2007(packed, int(sys.argv[3])))
    sys.exit(0)
faults, counts = check(sys.argv[1])
for f in faults:
    print("fault:", f)
if not faults:
    print("ok", " ".join(f"{k}={v}" for k, v in sorted(counts.items())))
