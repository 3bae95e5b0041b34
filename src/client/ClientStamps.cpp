#include "client/Client.h"

void Client::LoadStamps()
{
}
