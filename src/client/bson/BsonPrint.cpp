/*
 * Prints a document as indented text through the bson_printf hook. Both entry points set up an
 * iterator and pass it to PrintIterator, which writes one element per step and calls itself for
 * embedded documents, arrays and code scopes. Reading errors go to bson_errprintf, after the
 * elements that could still be read.
 */
#include "client/bson/Bson.h"

#include "client/bson/BsonElement.h"

namespace
{
void ReportDepth()
{
	bson_errprintf("%s\n", bson_read_error_text(BSON_READ_TOO_DEEP, 0).c_str());
}

// Recursion follows the iterators' depth, which stops at BSON_MAX_DEPTH.
void PrintIterator(BsonIterator* it, int indent)
{
	while (int type = bson_iter_next(it))
	{
		for (int i = 0; i <= indent; i++)
			bson_printf("\t");
		bson_printf("%s : %d \t ", bson_iter_key(it), type);
		switch (type)
		{
		case BSON_DOUBLE: bson_printf("%f", bson_iter_double(it)); break;
		case BSON_STRING: bson_printf("%s", bson_iter_string(it)); break;
		case BSON_SYMBOL: bson_printf("SYMBOL: %s", bson_iter_string(it)); break;
		case BSON_OID:
		{
			char text[25];
			bson_oid_to_text(bson_iter_oid(it), text);
			bson_printf("%s", text);
			break;
		}
		case BSON_BOOL: bson_printf("%s", bson_iter_bool(it) ? "true" : "false"); break;
		case BSON_DATE: bson_printf("%ld", long(bson_iter_date(it))); break;
		case BSON_BINDATA: bson_printf("BSON_BINDATA"); break;
		case BSON_UNDEFINED: bson_printf("BSON_UNDEFINED"); break;
		case BSON_NULL: bson_printf("BSON_NULL"); break;
		case BSON_REGEX: bson_printf("BSON_REGEX: %s", bson_iter_regex(it)); break;
		case BSON_CODE: bson_printf("BSON_CODE: %s", bson_iter_code(it)); break;
		case BSON_CODEWSCOPE:
		{
			bson_printf("BSON_CODE_W_SCOPE: %s", bson_iter_code(it));
			bson_printf("\n\t SCOPE: ");
			BsonIterator scope;
			// The type is already known here, so a failure can only mean that the scope lies too
			// deep.
			if (bson_element::ScopeIterator(it, &scope) == 0)
				PrintIterator(&scope, 0);
			else
				ReportDepth();
			break;
		}
		case BSON_INT: bson_printf("%d", bson_iter_int(it)); break;
		case BSON_LONG: bson_printf("%lld", (long long)bson_iter_int64(it)); break;
		case BSON_TIMESTAMP:
		{
			BsonTimestamp ts = bson_iter_timestamp(it);
			bson_printf("i: %d, t: %d", ts.increment, ts.time);
			break;
		}
		case BSON_OBJECT:
		case BSON_ARRAY:
		{
			bson_printf("\n");
			BsonIterator sub;
			if (bson_iter_sub(it, &sub) == 0)
				PrintIterator(&sub, indent + 1);
			else
				ReportDepth();
			break;
		}
		default:
			// BSON_DBREF is the one accepted type without a case above, so it ends up here.
			bson_errprintf("can't print type : %d\n", type);
			break;
		}
		bson_printf("\n");
	}
	// A bad element ends only its own level: the caller steps on by the outer length and prints
	// what follows.
	if (it->error)
		bson_errprintf("%s\n", bson_iter_error_text(it).c_str());
}
}

void bson_doc_print(const BsonDocument* doc)
{
	BsonIterator it;
	bson_iter_init(&it, doc);
	PrintIterator(&it, 0);
}

void bson_print_raw(const uint8_t* bytes, int32_t size, int depth)
{
	BsonIterator it;
	// The result can be ignored: a bad header leaves an empty walk whose error PrintIterator
	// reports. depth sets the indentation only.
	bson_iter_from_buffer(&it, bytes, size);
	PrintIterator(&it, depth);
}
