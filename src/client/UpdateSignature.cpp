/*
 * Verifies Ed25519 signatures with libsodium against the built-in key, or against a test key set
 * in its place.
 */
#include "client/UpdateSignature.h"

#include <cstring>
#include <sodium.h>

namespace
{
// The release key. Images are signed offline with its secret half.
const unsigned char releaseKey[UpdatePublicKeySize] = {
	0x0d, 0xf6, 0x65, 0xf6, 0x9d, 0x6a, 0xfc, 0x15,
	0x2e, 0x77, 0x29, 0xe3, 0x3d, 0xe3, 0x01, 0x59,
	0x4d, 0xb5, 0xfd, 0x4a, 0xbd, 0x46, 0xf4, 0x4a,
	0xc2, 0xef, 0xc8, 0xad, 0xe9, 0xf6, 0x1c, 0xcb,
};

unsigned char testKey[UpdatePublicKeySize];
bool useTestKey = false;
}

bool update_signature_valid(const unsigned char* data, size_t size, const unsigned char* signature,
	size_t signatureSize)
{
	// sodium_init returns 1 when it has run before, so only a negative result is a failure.
	if (!data || !signature || signatureSize != UpdateSignatureSize || sodium_init() < 0)
		return false;
	const unsigned char* key = useTestKey ? testKey : releaseKey;
	return crypto_sign_verify_detached(signature, data, size, key) == 0;
}

void update_signature_use_test_key(const unsigned char* publicKey)
{
	// The flag alone picks the key, so null goes back to releaseKey and leaves testKey's bytes in
	// place.
	useTestKey = publicKey != nullptr;
	if (publicKey)
		std::memcpy(testKey, publicKey, UpdatePublicKeySize);
}
