/*
 * Computes MD5 digests piece by piece: a context carries the chaining words, the bit count and a
 * partly filled block from one call to the next. Input flows through md5_update into that block,
 * and md5_transform folds it into the state whenever 64 bytes are there. md5_final sends its
 * padding down the same path, then reads the digest from the state. A context must go through
 * md5_init first, and again before reuse, since md5_final zeroes it. md5_hex runs the whole
 * sequence for one buffer.
 */
#include "client/http/Md5.h"

#include <cstring>

namespace
{
// floor(|sin(i + 1)| * 2^32), as RFC 1321 defines them.
const uint32_t RoundConstants[64] = {
	0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
	0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
	0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
	0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
	0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
	0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
	0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
	0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
	0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
	0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
	0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
	0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
	0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
	0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
	0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
	0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations of each round, four per round.
const int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must stay within 1 to 31, because shifting a 32-bit value by 32 is undefined; the entries of
// Shifts do.
uint32_t rotate(uint32_t x, int n)
{
	return (x << n) | (x >> (32 - n));
}

void put_le32(unsigned char* out, uint32_t value)
{
	for (int i = 0; i < 4; i++)
		out[i] = (unsigned char)(value >> (8 * i));
}
}

void md5_init(Md5Context* c)
{
	c->state[0] = 0x67452301;
	c->state[1] = 0xefcdab89;
	c->state[2] = 0x98badcfe;
	c->state[3] = 0x10325476;
	c->bits[0] = c->bits[1] = 0;
}

void md5_transform(uint32_t state[4], const unsigned char block[64])
{
	uint32_t words[16];
	// Words are put together byte by byte, little-endian, so the result depends neither on the
	// host's byte order nor on the block's alignment.
	for (int i = 0; i < 16; i++)
		words[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
			uint32_t(block[4 * i + 3]) << 24;
	uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
	for (int i = 0; i < 64; i++)
	{
		int round = i / 16;
		uint32_t f;
		int g;
		switch (round)
		{
		case 0: f = (b & c) | (~b & d); g = i; break;
		case 1: f = (d & b) | (~d & c); g = (5 * i + 1) % 16; break;
		case 2: f = b ^ c ^ d; g = (3 * i + 5) % 16; break;
		default: f = c ^ (b | ~d); g = (7 * i) % 16; break;
		}
		// For i = 17 the round is 1, g is 86 % 16 = 6 and the rotation is Shifts[1][1] = 9.
		uint32_t next = b + rotate(a + f + RoundConstants[i] + words[g], Shifts[round][i % 4]);
		a = d;
		d = c;
		c = b;
		b = next;
	}
	state[0] += a;
	state[1] += b;
	state[2] += c;
	state[3] += d;
}

void md5_update(Md5Context* c, const unsigned char* data, unsigned length)
{
	unsigned used = (c->bits[0] >> 3) & 63;
	// The shift drops the top three bits of length; they are added to the high word below, and a
	// wrapped sum carries one more.
	uint32_t low = c->bits[0] + (uint32_t(length) << 3);
	if (low < c->bits[0])
		c->bits[1]++;
	c->bits[0] = low;
	c->bits[1] += uint32_t(length) >> 29;
	while (length)
	{
		unsigned take = 64 - used < length ? 64 - used : length;
		std::memcpy(c->block + used, data, take);
		used += take;
		data += take;
		length -= take;
		if (used == 64)
		{
			md5_transform(c->state, c->block);
			used = 0;
		}
	}
}

void md5_final(unsigned char digest[16], Md5Context* c)
{
	unsigned char lengthBytes[8];
	// The length must be saved before padding, because md5_update counts the padding bytes as
	// well.
	put_le32(lengthBytes, c->bits[0]);
	put_le32(lengthBytes + 4, c->bits[1]);
	// One 0x80 byte, then zeros up to 56 bytes mod 64, then the bit length.
	static const unsigned char padding[64] = {0x80};
	unsigned used = (c->bits[0] >> 3) & 63;
	// With 3 bytes waiting, 53 follow to reach 56; with 60 waiting, 60 follow, through the block's
	// end to 56 in the next. The eight length bytes then complete a block, so nothing stays
	// untransformed.
	md5_update(c, padding, used < 56 ? 56 - used : 120 - used);
	md5_update(c, lengthBytes, 8);
	for (int i = 0; i < 4; i++)
		put_le32(digest + 4 * i, c->state[i]);
	std::memset(c, 0, sizeof(*c));
}

void md5_hex(char out[33], const char* input, int length)
{
	static const char hex[] = "0123456789abcdef";
	if (length <= 0)
		length = int(std::strlen(input));
	Md5Context context;
	md5_init(&context);
	md5_update(&context, reinterpret_cast<const unsigned char*>(input), unsigned(length));
	unsigned char digest[16];
	md5_final(digest, &context);
	for (int i = 0; i < 16; i++)
	{
		out[2 * i] = hex[digest[i] >> 4];
		out[2 * i + 1] = hex[digest[i] & 15];
	}
	out[32] = 0;
}
