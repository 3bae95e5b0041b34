/*
 * Gives the broker its server first, then registers a captureless callback that flushes it.
 */
#include "client/OnlineClient.h"

#include "client/Client.h"
#include "client/ThumbnailBroker.h"

void ConnectThumbnailBroker(Client& client)
{
	ThumbnailBroker::Instance().SetStaticServer(client.StaticServer());
	client.SetThumbnailFlush([] { ThumbnailBroker::Instance().FlushThumbnails(); });
}
