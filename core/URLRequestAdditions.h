#pragma once
// The program's request helper: method plus the User-Agent header that names the program, the
// device model and the system. Any thread (works on the request it is given).

#include "platform/foundation/URLRequest.h"

// Method "POST" when `post`, else "GET"; then exactly one User-Agent header of the form
// "QXA%2F1.0%20%28<model>%2C%20<system>%20<version>%29", the three device values percent-escaped.
void addUserAgentForPOST(foundation::URLRequest& request, bool post);
