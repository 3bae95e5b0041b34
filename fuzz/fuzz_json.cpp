// The JSON reader under hostile input, through the json:: kit: whatever it accepts the
// writer writes, and what the writer wrote reads back as the same document. Reading into
// an object must fail cleanly when the top level is anything else.

#include <cstdint>
#include <sstream>
#include <string>

#include "client/json/Json.h"

namespace
{
void Require(bool ok)
{
	if (!ok)
		__builtin_trap();
}

std::string Written(const json::UnknownElement& element)
{
	std::ostringstream out;
	json::Writer::Write(element, out);
	return out.str();
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size > (1u << 20))
		return 0;
	std::string const text(reinterpret_cast<const char*>(data), size);
	json::UnknownElement element;
	bool parsed = true;
	try
	{
		json::Reader::Read(element, text);
	}
	catch (const json::Exception&)
	{
		parsed = false;
	}
	// Even a failed read leaves a document the writer can write.
	std::string const written = Written(element);
	if (parsed)
	{
		json::UnknownElement again;
		json::Reader::Read(again, written); // must not throw
		Require(again == element);
		Require(Written(again) == written);
	}

	json::Object object;
	try
	{
		json::Reader::Read(object, text);
		Require(parsed && element.Is<json::Object>());
	}
	catch (const json::Exception&)
	{
		Require(!parsed || !element.Is<json::Object>());
	}
	return 0;
}
