#pragma once

class Client;

// Joins the Client to the program's thumbnail broker, which lives in the library
// above it: the broker fetches from the Client's static content server and
// Client::Tick hands over its finished pictures. Once, at start-up.
void ConnectThumbnailBroker(Client& client);
