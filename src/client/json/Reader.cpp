/*
 * Turns JSON text into the document model by way of the nlohmann event parser. Parse first
 * rewrites the text with CarryRawBytes, so that odd bytes inside strings survive the parser;
 * Builder then takes the events, restores those bytes in names and strings, and hangs each value
 * into the tree. ReadAs adds the check of the top-level kind for objects and arrays. The stream
 * overloads load all the input and hand it to the text overloads.
 */
#include "client/json/Reader.h"

#include <istream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace json
{
namespace
{
// The parser accepts only valid UTF-8 and no raw control bytes inside strings, but the
// writer passes every byte through. So before parsing, each such byte inside a string
// is carried as a private code point U+10FF00 + byte and turned back afterwards; a
// genuine U+10FFxx in the input is carried byte by byte the same way, so the round
// trip is exact.
constexpr unsigned char CarrierLead0 = 0xF4;
constexpr unsigned char CarrierLead1 = 0x8F;

// The byte's top two bits go into the third output byte and the low six into the fourth: a raw
// 0x0A becomes F4 8F BC 8A, which is U+10FF0A.
void AppendCarrier(std::string& out, unsigned char byte)
{
	out += char(CarrierLead0);
	out += char(CarrierLead1);
	out += char(0xBC | (byte >> 6));
	out += char(0x80 | (byte & 0x3F));
}

bool Continuation(unsigned char c, unsigned char low = 0x80, unsigned char high = 0xBF)
{
	return c >= low && c <= high;
}

// Length of the valid UTF-8 sequence at p (at most left bytes), 0 when there is none.
size_t Utf8Length(const unsigned char* p, size_t left)
{
	unsigned char const c = p[0];
	if (c < 0x80)
		return 1;
	// Checks the n bytes after the lead; only the first of them can have a range narrower than
	// 0x80 to 0xBF.
	auto tail = [&](size_t n, unsigned char low, unsigned char high) -> size_t {
		if (left < n + 1 || !Continuation(p[1], low, high))
			return 0;
		for (size_t i = 2; i <= n; i++)
			if (!Continuation(p[i]))
				return 0;
		return n + 1;
	};
	if (c >= 0xC2 && c <= 0xDF)
		return tail(1, 0x80, 0xBF);
	// The narrowed ranges keep out overlong forms (after E0 and F0), surrogates (after ED) and
	// values above U+10FFFF (after F4). Leads C0, C1 and F5 upward fall through to 0.
	if (c == 0xE0)
		return tail(2, 0xA0, 0xBF);
	if (c == 0xED)
		return tail(2, 0x80, 0x9F);
	if (c >= 0xE1 && c <= 0xEF)
		return tail(2, 0x80, 0xBF);
	if (c == 0xF0)
		return tail(3, 0x90, 0xBF);
	if (c >= 0xF1 && c <= 0xF3)
		return tail(3, 0x80, 0xBF);
	if (c == 0xF4)
		return tail(3, 0x80, 0x8F);
	return 0;
}

bool IsCarrier(const unsigned char* p, size_t length)
{
	return length == 4 && p[0] == CarrierLead0 && p[1] == CarrierLead1 && p[2] >= 0xBC;
}

std::string CarryRawBytes(const std::string& text)
{
	std::string out;
	out.reserve(text.size() + text.size() / 8);
	auto bytes = reinterpret_cast<const unsigned char*>(text.data());
	size_t const size = text.size();
	bool inString = false;
	for (size_t i = 0; i < size;)
	{
		unsigned char const c = bytes[i];
		// Bytes outside strings are copied unchanged, so the parser still reports stray ones
		// there.
		if (!inString || c == '"' || c == '\\')
		{
			if (c == '"')
				inString = !inString;
			out += char(c);
			// The escaped character is copied together with its backslash; otherwise the quote in
			// \" would end the string here. A control byte or one from 0x80 up is left for the
			// next turn of the loop.
			if (inString && c == '\\' && i + 1 < size && bytes[i + 1] >= 0x20 && bytes[i + 1] < 0x80)
				out += char(bytes[++i]);
			i++;
			continue;
		}
		size_t const length = c < 0x20 ? 0 : Utf8Length(bytes + i, size - i);
		if (length == 0 || IsCarrier(bytes + i, length))
		{
			// An invalid byte is carried alone and the scan resumes right after it; a genuine
			// carrier has all its four bytes carried, giving sixteen.
			size_t const n = length ? length : 1;
			for (size_t k = 0; k < n; k++)
				AppendCarrier(out, bytes[i + k]);
			i += n;
			continue;
		}
		out.append(text, i, length);
		i += length;
	}
	return out;
}

void RestoreRawBytes(std::string& text)
{
	// A carrier begins with 0xF4, so text without that byte needs no rewriting.
	if (text.find(char(CarrierLead0)) == std::string::npos)
		return;
	std::string out;
	out.reserve(text.size());
	auto bytes = reinterpret_cast<const unsigned char*>(text.data());
	for (size_t i = 0; i < text.size();)
	{
		if (i + 4 <= text.size() && IsCarrier(bytes + i, 4) && Continuation(bytes[i + 3]))
		{
			out += char(((bytes[i + 2] & 0x03) << 6) | (bytes[i + 3] & 0x3F));
			i += 4;
		}
		else
			out += text[i++];
	}
	text.swap(out);
}

// Builds the document from the parser's events straight into its final place, so a
// fault leaves what was read before it.
class Builder : public nlohmann::json_sax<nlohmann::json>
{
	UnknownElement& root;
	// These pointers lead into the vectors of the enclosing containers. They stay valid because
	// only the innermost container grows; an outer one gets no new item until the inner one is
	// closed and its pointer popped.
	std::vector<UnknownElement*> open; // containers being filled, innermost last
	// One name is enough: Place uses it for the value right after the key, before a nested object
	// can overwrite it.
	std::string memberName;            // name of the next value in an object
	bool started = false;

public:
	std::string error;

	explicit Builder(UnknownElement& root) : root(root)
	{
	}

	bool null() override { return Add(Null()); }
	bool boolean(bool value) override { return Add(Boolean(value)); }
	// Numbers are kept as double, so integers beyond 2^53 can lose their last digits:
	// 9007199254740993 becomes 9007199254740992.
	bool number_integer(number_integer_t value) override { return Add(Number(double(value))); }
	bool number_unsigned(number_unsigned_t value) override { return Add(Number(double(value))); }
	bool number_float(number_float_t value, const string_t&) override { return Add(Number(value)); }
	bool string(string_t& value) override
	{
		RestoreRawBytes(value);
		return Add(String(value));
	}
	bool binary(binary_t&) override { return Fail("Unexpected binary value"); }
	bool start_object(std::size_t) override { return Open(Object()); }
	bool start_array(std::size_t) override { return Open(Array()); }
	bool end_object() override { return Close(); }
	bool end_array() override { return Close(); }
	bool key(string_t& name) override
	{
		RestoreRawBytes(name);
		memberName = name;
		return true;
	}
	bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override
	{
		std::string message = ex.what();
		// Drop the library's "[json.exception.parse_error.101] " tag.
		if (!message.empty() && message[0] == '[')
		{
			size_t const end = message.find("] ");
			if (end != std::string::npos)
				message.erase(0, end + 2);
		}
		return Fail(message);
	}

private:
	// Returning false from an event makes the parser stop, and sax_parse then returns false to
	// Parse.
	bool Fail(std::string message)
	{
		error = std::move(message);
		return false;
	}

	// Stores the value as the root or in the innermost open container and returns its address in
	// the tree, which Open needs to fill a container in place.
	UnknownElement* Place(const UnknownElement& value)
	{
		if (!started)
		{
			started = true;
			root = value;
			return &root;
		}
		UnknownElement& container = *open.back();
		if (container.Is<Object>())
		{
			// A repeated name replaces the earlier value but keeps that member's position.
			UnknownElement& slot = container[memberName];
			slot = value;
			return &slot;
		}
		Array& array = container;
		array.Insert(value);
		return &array[array.Size() - 1];
	}

	bool Add(const UnknownElement& value)
	{
		Place(value);
		return true;
	}

	bool Open(const UnknownElement& container)
	{
		// The check comes before Place, so a container at level 257 is refused without entering
		// the tree.
		if (open.size() >= size_t(Reader::MaxDepth))
			return Fail("Nesting deeper than " + std::to_string(Reader::MaxDepth) + " levels");
		open.push_back(Place(container));
		return true;
	}

	bool Close()
	{
		open.pop_back();
		return true;
	}
};

void Parse(UnknownElement& element, const std::string& text)
{
	element = UnknownElement();
	std::string const carried = CarryRawBytes(text);
	Builder builder(element);
	// The parser also fails on text left over after the first complete value; the tree then
	// already holds that value.
	if (!nlohmann::json::sax_parse(carried, &builder))
		throw Reader::ParseException(builder.error.empty() ? "Unexpected end of input" : builder.error);
}

std::string Slurp(std::istream& in)
{
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename Kind>
void ReadAs(Kind& target, const std::string& text, const char* what)
{
	UnknownElement element;
	try
	{
		Parse(element, text);
	}
	catch (const Reader::ParseException&)
	{
		// What was read so far is handed over if its top level has the right kind; otherwise the
		// target is emptied. The exception then goes on to the caller.
		target = element.Is<Kind>() ? std::move(element.ConvertTo<Kind>()) : Kind();
		throw;
	}
	if (!element.Is<Kind>())
	{
		target = Kind();
		throw Reader::ParseException(std::string("The top level is not ") + what);
	}
	target = std::move(element.ConvertTo<Kind>());
}
}

void Reader::Read(Object& object, const std::string& text) { ReadAs(object, text, "an object"); }
void Reader::Read(Array& array, const std::string& text) { ReadAs(array, text, "an array"); }
void Reader::Read(UnknownElement& element, const std::string& text) { Parse(element, text); }
void Reader::Read(Object& object, std::istream& in) { Read(object, Slurp(in)); }
void Reader::Read(Array& array, std::istream& in) { Read(array, Slurp(in)); }
void Reader::Read(UnknownElement& element, std::istream& in) { Read(element, Slurp(in)); }
}
