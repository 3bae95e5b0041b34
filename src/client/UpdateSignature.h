#pragma once

#include <cstddef>

// Code from a server runs only when the program's release key signed it.

constexpr size_t UpdateSignatureSize = 64; // a detached Ed25519 signature
constexpr size_t UpdatePublicKeySize = 32;

// True when the signature is a valid Ed25519 signature of the bytes by the release key.
// Any thread.
bool update_signature_valid(const unsigned char* data, size_t size, const unsigned char* signature,
	size_t signatureSize);

// Tests only: checks against this key instead of the built-in one; null restores it.
// Call while no check runs.
void update_signature_use_test_key(const unsigned char* publicKey);
