/*
 * Encrypts a text for storage and decrypts it again, with a secret key held in a file. Sealing and
 * unsealing both get the key through SessionKey, which reads the file and, for sealing alone,
 * tries to make it when it cannot be read. Sealing puts the random nonce in front of the
 * ciphertext, so unsealing needs only the stored text and the key. A missing key or a failed
 * decryption gives empty text.
 */
#include "client/SessionSeal.h"

#include "client/UserFolders.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <sodium.h>

namespace
{
const std::string SealedPrefix = "sealed:";

bool ReadKey(const std::string& path, unsigned char (&key)[crypto_secretbox_KEYBYTES])
{
	int const fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
	if (fd < 0)
		return false;
	struct stat info;
	// Checked on the open descriptor, so the answers hold for the very file that is read.
	bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
		info.st_size == off_t(sizeof key) && read(fd, key, sizeof key) == ssize_t(sizeof key);
	close(fd);
	return ok;
}

// A new key is written whole under a temporary name and linked into place, so a reader
// never sees half a key and two programs starting at once agree on one key.
bool MakeKey(const std::string& folder, const std::string& path)
{
	unsigned char key[crypto_secretbox_KEYBYTES];
	crypto_secretbox_keygen(key);
	std::string name = folder + "/session.key.XXXXXX";
	// mkstemp writes over the X's in place, so it needs a writable, zero-terminated copy.
	std::vector<char> temp(name.begin(), name.end());
	temp.push_back('\0');
	int const fd = mkstemp(temp.data());
	if (fd < 0)
		return false;
	bool ok = write(fd, key, sizeof key) == ssize_t(sizeof key) && fsync(fd) == 0;
	ok = close(fd) == 0 && ok;
	sodium_memzero(key, sizeof key);
	// link never replaces an existing file: on EEXIST the key already there stands and this one is
	// dropped, which is why SessionKey reads the key back from path.
	ok = ok && (link(temp.data(), path.c_str()) == 0 || errno == EEXIST);
	unlink(temp.data());
	return ok;
}

bool SessionKey(unsigned char (&key)[crypto_secretbox_KEYBYTES], bool create)
{
	if (sodium_init() < 0)
		return false;
	std::string const base = user_config_folder();
	std::string const folder = base.empty() ? base : base + "/fenmoss";
	if (folder.empty())
		return false;
	std::string const path = folder + "/session.key";
	if (ReadKey(path, key))
		return true;
	return create && make_folders(folder, 0700) && MakeKey(folder, path) && ReadKey(path, key);
}
}

std::string seal_session_text(const std::string& text)
{
	unsigned char key[crypto_secretbox_KEYBYTES];
	if (!SessionKey(key, true))
		return std::string();
	// With a 24-byte nonce and a 16-byte MAC, a text of 5 bytes makes a box of 45 bytes and 60
	// base64 characters.
	std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + text.size());
	randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
	crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(text.data()),
		text.size(), box.data(), key);
	sodium_memzero(key, sizeof key);
	int const variant = sodium_base64_VARIANT_ORIGINAL;
	std::string encoded(sodium_base64_encoded_len(box.size(), variant), '\0');
	sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(), variant);
	encoded.resize(encoded.size() - 1); // the terminating zero
	return SealedPrefix + encoded;
}

std::string unseal_session_text(const std::string& stored)
{
	if (stored.compare(0, SealedPrefix.size(), SealedPrefix) != 0)
		return stored;
	std::string const encoded = stored.substr(SealedPrefix.size());
	std::vector<unsigned char> box(encoded.size());
	size_t length = 0;
	// Fewer than 40 decoded bytes are refused here, because the subtraction that sizes plain would
	// wrap around.
	if (sodium_base642bin(box.data(), box.size(), encoded.data(), encoded.size(), nullptr, &length, nullptr,
			sodium_base64_VARIANT_ORIGINAL) != 0 ||
		length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
		return std::string();
	unsigned char key[crypto_secretbox_KEYBYTES];
	// No key is made here, since a new one could not open an old box.
	if (!SessionKey(key, false))
		return std::string();
	std::string plain(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
	int const opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
		box.data() + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES, box.data(), key);
	sodium_memzero(key, sizeof key);
	return opened == 0 ? plain : std::string();
}
