#pragma once

#include <cstdint>

// The MD5 digest of RFC 1321, for the save server's login hash. Not a protection
// of anything by itself: the server's protocol asks for it.
struct Md5Context
{
	uint32_t state[4];       // the four chaining words A, B, C, D
	uint32_t bits[2];        // message length in bits: low word, high word
	unsigned char block[64]; // input not yet transformed (bits / 8 mod 64 bytes of it)
};

void md5_init(Md5Context* context);
void md5_update(Md5Context* context, const unsigned char* data, unsigned length);
// One 64-byte block into the state.
void md5_transform(uint32_t state[4], const unsigned char block[64]);
// Pads, writes the 16-byte digest and wipes the context.
void md5_final(unsigned char digest[16], Md5Context* context);

// The digest as 32 lower-case hexadecimal characters and a zero byte. A length
// of 0 means the input's text length.
void md5_hex(char out[33], const char* input, int length);
