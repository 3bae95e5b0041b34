/*
 * Converts console values by checking the type code and building a new value from the matching
 * payload field. Number to text is the one conversion between kinds; otherwise a value converts
 * only to its own kind or throws InvalidConversionException.
 */
#include "scripting/AnyType.h"


// The message uses the parameters because the base is built before fromType and toType are set.
InvalidConversionException::InvalidConversionException(ValueType from, ValueType to) :
	GeneralException("Invalid conversion from " + AnyType::TypeName(from) + " to " + AnyType::TypeName(to)),
	fromType(from), toType(to)
{
}

std::string AnyType::TypeName(ValueType type)
{
	switch (type)
	{
	case TypeNumber: return "Number";
	case TypePoint: return "Point";
	case TypeString: return "String";
	case TypeNull: return "Null";
	case TypeFunction: return "Function";
	}
	// Reached for a code outside the enumeration, so error messages can still be built.
	return "Unknown";
}

NumberType AnyType::ToNumber() const
{
	if (type != TypeNumber)
		throw InvalidConversionException(type, TypeNumber);
	return NumberType(number);
}

StringType AnyType::ToString() const
{
	if (type == TypeNumber)
		return StringType(std::to_string(number));
	if (type == TypeString)
		return StringType(text);
	throw InvalidConversionException(type, TypeString);
}

PointType AnyType::ToPoint() const
{
	if (type == TypePoint)
		return PointType(point);
	throw InvalidConversionException(type, TypePoint);
}

NumberType::NumberType(int value) : AnyType(TypeNumber)
{
	number = value;
}

StringType::StringType(std::string value) : AnyType(TypeString)
{
	text = std::move(value);
}

PointType::PointType(int x, int y) : AnyType(TypePoint)
{
	point = ui::Point(x, y);
}

PointType::PointType(ui::Point value) : AnyType(TypePoint)
{
	point = value;
}
