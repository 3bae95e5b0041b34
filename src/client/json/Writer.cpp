/*
 * Prints a document as indented text by recursion: Value chooses the form for an element's kind,
 * and Block lays out objects and arrays, coming back to Value for their contents. The depth in
 * level is shared by the whole recursion, and Block raises and lowers it in pairs. Each Write
 * starts a new Printer at depth zero.
 */
#include "client/json/Writer.h"

#include <cmath>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <sstream>

namespace json
{
namespace
{
class Printer
{
	std::ostream& out;
	int level = 0;

public:
	explicit Printer(std::ostream& out) : out(out)
	{
	}

	void Value(const UnknownElement& element)
	{
		if (element.Is<Object>())
			Value(element.CastTo<Object>());
		else if (element.Is<Array>())
			Value(element.CastTo<Array>());
		else if (element.Is<Number>())
			Value(element.CastTo<Number>());
		else if (element.Is<Boolean>())
			out << (element.CastTo<Boolean>().Value() ? "true" : "false");
		else if (element.Is<String>())
			Quoted(element.CastTo<String>());
		else
			out << "null";
	}

	void Value(const Object& object)
	{
		Block('{', '}', object, [this](const Object::Member& member) {
			Quoted(member.name);
			out << " : ";
			Value(member.element);
		});
	}

	void Value(const Array& array)
	{
		Block('[', ']', array, [this](const UnknownElement& element) { Value(element); });
	}

	void Value(const Number& number)
	{
		// JSON has no form for infinities and NaN; a null reads back where they would
		// make the whole file unreadable.
		if (!std::isfinite(number.Value()))
		{
			out << "null";
			return;
		}
		// The number is formatted in a stream of its own, so the locale and format flags of out
		// cannot bring in a decimal comma or digit grouping.
		std::ostringstream text;
		text.imbue(std::locale::classic());
		// "-0" reads back as the integer 0, so negative zero is written as 0: the file
		// then writes the same way every time it is read and written again.
		const double value = number.Value() == 0 ? 0.0 : number.Value();
		// A double needs 17 significant digits to read back exactly, which 20 covers; trailing
		// zeros are not printed, so 3 stays "3" and 0.5 stays "0.5".
		text << std::setprecision(20) << value;
		out << text.str();
	}

private:
	template <typename Container, typename WriteItem>
	void Block(char open, char close, const Container& items, WriteItem writeItem)
	{
		if (items.Empty())
		{
			out << open << close;
			return;
		}
		out << open << '\n';
		level++;
		for (auto it = items.Begin(); it != items.End(); ++it)
		{
			Indent();
			writeItem(*it);
			// The comma goes only between items, since JSON allows none after the last.
			if (std::next(it) != items.End())
				out << ',';
			out << '\n';
		}
		// The level drops before the indent, so the closing bracket stands one tab left of the
		// items.
		level--;
		Indent();
		out << close;
	}

	void Indent()
	{
		for (int i = 0; i < level; i++)
			out << '\t';
	}

	void Quoted(const std::string& text)
	{
		out << '"';
		for (char c : text)
		{
			switch (c)
			{
			case '\b': out << "\\b"; break;
			case '\t': out << "\\t"; break;
			case '\n': out << "\\n"; break;
			case '\f': out << "\\f"; break;
			case '\r': out << "\\r"; break;
			case '"': out << "\\\""; break;
			case '\\': out << "\\\\"; break;
			// Other bytes, including the remaining control characters, pass unchanged; the reader
			// carries them through its parser.
			default: out << c;
			}
		}
		out << '"';
	}
};
}

void Writer::Write(const Object& object, std::ostream& out) { Printer(out).Value(object); }
void Writer::Write(const Array& array, std::ostream& out) { Printer(out).Value(array); }
void Writer::Write(const UnknownElement& element, std::ostream& out) { Printer(out).Value(element); }
}
