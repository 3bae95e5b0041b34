/*
 * Checks the JSON elements, the writer and the reader against exact texts and values. Written
 * turns an element into text through a string stream, and Parsed reads text into a fresh element,
 * so a test can compare literals or run a value through both directions. The reader tests also pin
 * down what the target object holds after a failed read. The last test covers access alone:
 * reading through a const reference throws on a mismatch, while access through a mutable one
 * creates or converts the element.
 */
#include "client/json/Json.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
std::string Written(const json::UnknownElement& element)
{
	std::ostringstream out;
	json::Writer::Write(element, out);
	return out.str();
}

json::UnknownElement Parsed(const std::string& text)
{
	json::UnknownElement element;
	json::Reader::Read(element, text);
	return element;
}
}

TEST(JsonWriter, LayoutOfNestedValues)
{
	json::Object inner;
	inner["a"] = json::Number(1);
	inner["b"] = json::Array();
	json::Array list;
	list.Insert(json::Boolean(true));
	list.Insert(json::Null());
	list.Insert(json::Object());
	json::Object top;
	top["inner"] = inner;
	top["list"] = list;
	top["text"] = json::String("x");
	EXPECT_EQ(Written(top), "{\n"
							"\t\"inner\" : {\n"
							"\t\t\"a\" : 1,\n"
							"\t\t\"b\" : []\n"
							"\t},\n"
							"\t\"list\" : [\n"
							"\t\ttrue,\n"
							"\t\tnull,\n"
							"\t\t{}\n"
							"\t],\n"
							"\t\"text\" : \"x\"\n"
							"}");
	// Empty containers stay on one line, here at the top level as well as nested above.
	EXPECT_EQ(Written(json::Object()), "{}");
	json::Object odd;
	odd["a\"b\\c"] = json::Null();
	EXPECT_EQ(Written(odd), "{\n\t\"a\\\"b\\\\c\" : null\n}");
	EXPECT_EQ(Written(json::Array()), "[]");
}

TEST(JsonWriter, ScalarForms)
{
	struct Case
	{
		json::UnknownElement value;
		const char* text;
	};
	// Numbers carry up to 20 significant digits without trailing zeros, so 0.5 stays short while
	// 0.1 shows the double nearest to it. Infinity has no JSON form and becomes null. In the
	// string case the bytes 0x01 and 0xE9 pass through unescaped, and so does the slash.
	const Case cases[] = {
		{json::Number(1), "1"},
		{json::Number(0.5), "0.5"},
		{json::Number(-3), "-3"},
		{json::Number(1e21), "1e+21"},
		{json::Number(0.1), "0.10000000000000000555"},
		{json::Number(1.0 / 0.0), "null"},
		{json::Number(-0.0), "0"}, // "-0" would read back as the integer 0
		{json::Boolean(false), "false"},
		{json::String("q\"b\\s/\b\t\n\f\r\x01\xe9"), "\"q\\\"b\\\\s/\\b\\t\\n\\f\\r\x01\xe9\""},
	};
	for (const Case& c : cases)
		EXPECT_EQ(Written(c.value), c.text) << c.text;
}

TEST(JsonReader, EveryWrittenStringReadsBack)
{
	// Raw control bytes, bytes that are no UTF-8, real UTF-8, and the code points the
	// reader uses internally to carry raw bytes.
	const std::string texts[] = {
		std::string("a\0b", 3), "\x01\x0f\x1f", "\xe9t\xe9", "\xff\xfe", "\xc3\xa9 ok", "\xf4\x8f\xbe\x80",
		"\xf4\x8f\xbe", "\xf0\x9f\x98\x80", "back\\slash \"quote\"", "\\u0041",
	};
	for (const std::string& text : texts)
	{
		// Each text serves as member name and as value, so both paths through the escaping are
		// compared.
		json::Object object;
		object[text] = json::String(text);
		json::Object back;
		json::Reader::Read(back, Written(object));
		EXPECT_EQ(back, object) << Written(object);
	}
}

TEST(JsonReader, ValuesOrderAndEscapes)
{
	json::Object object;
	json::Reader::Read(object, "\r\n{ \"z\" : 1, \"a\" : [true, false, null, \"\\u00e9\\n\"], \"m\" : {\"k\" : -2.5e1} }\r\n");
	ASSERT_EQ(object.Size(), 3u);
	// Members keep the order of the text: "z" comes first although "a" sorts before it.
	EXPECT_EQ(object.Begin()->name, "z");
	EXPECT_EQ(std::next(object.Begin())->name, "a");
	// Lookups go through a const reference because the mutable operator[] would convert a
	// mismatched element instead of throwing.
	const json::Object& constant = object;
	EXPECT_EQ(constant["z"].CastTo<json::Number>().Value(), 1);
	const json::Array& array = constant["a"];
	ASSERT_EQ(array.Size(), 4u);
	EXPECT_TRUE(array[2].Is<json::Null>());
	EXPECT_EQ(array[3].CastTo<json::String>().Value(), "\xc3\xa9\n");
	EXPECT_EQ(constant["m"]["k"].CastTo<json::Number>().Value(), -25);
}

TEST(JsonReader, FailuresKeepWhatWasReadBefore)
{
	struct Case
	{
		const char* text;
		size_t membersKept;
	};
	// A failing member is dropped, but a nested object that was begun stays: the second text keeps
	// "a" and the unfinished "b", hence 2. 1e999 overflows a double and is refused, which leaves
	// 0.
	const Case cases[] = {
		{"{\"a\" : 1, \"b\" : tru}", 1},
		{"{\"a\" : 1, \"b\" : {\"c\" : 2,", 2},
		{"{\"a\" : 1} x", 1},
		{"[1, 2]", 0},
		{"\"text\"", 0},
		{"", 0},
		{"{\"a\" : 1e999}", 0},
		{"{\"a\" \x01: 1}", 0},
	};
	for (const Case& c : cases)
	{
		json::Object object;
		// The stale member shows that a read clears its target first, even when the text is empty
		// or no object.
		object["stale"] = json::Number(9);
		EXPECT_THROW(json::Reader::Read(object, std::string(c.text)), json::Exception) << c.text;
		EXPECT_EQ(object.Size(), c.membersKept) << c.text;
		EXPECT_EQ(object.Find("stale"), object.End());
	}
}

TEST(JsonReader, DeepNestingIsRefused)
{
	std::string deep(json::Reader::MaxDepth + 1, '[');
	deep += std::string(json::Reader::MaxDepth + 1, ']');
	EXPECT_THROW(Parsed(deep), json::Reader::ParseException);
	// The limit is inclusive: exactly MaxDepth open brackets parse, one more throws.
	std::string fits(json::Reader::MaxDepth, '[');
	fits += std::string(json::Reader::MaxDepth, ']');
	EXPECT_NO_THROW(Parsed(fits));
}

TEST(JsonElements, ConstAccessThrowsAndMutableAccessConverts)
{
	json::Object object;
	object["n"] = json::Number(2);
	const json::Object& constant = object;
	EXPECT_THROW(constant["missing"], json::Exception);
	EXPECT_THROW(constant["n"].CastTo<json::String>(), json::Exception);
	EXPECT_THROW(constant["n"]["x"], json::Exception);
	const json::Array none;
	EXPECT_THROW(none[0], json::Exception);

	json::String& text = object["n"]; // replaces the number
	EXPECT_EQ(text.Value(), "");
	object["n"]["deep"] = json::Boolean(true); // and the text by an object
	EXPECT_TRUE(constant["n"]["deep"].CastTo<json::Boolean>().Value());
	json::Array array;
	// Writing index 2 of an empty array grows it to three elements and fills the gap with nulls.
	array[2] = json::Number(1);
	EXPECT_EQ(array.Size(), 3u);
	EXPECT_TRUE(array[0].Is<json::Null>());
	EXPECT_THROW(object.Insert(json::Object::Member("n")), json::Exception);
}
