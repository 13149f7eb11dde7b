/*
 * Uploads bytes in a routine that checks the address, sends the request, waits for it to finish
 * and logs the outcome; the caller gets no result back.
 */
#include "content/WebRequestHandler.h"

#include <exception>
#include <memory>

#include "core/UrlPolicy.h"
#include "engine/Log.h"
#include "engine/Web.h"

void WebRequestHandler::PutRawData(const std::string& address, const std::string& bytes) {
    try {
        StartRoutine(UploadRawData(address, bytes));
    } catch (const std::exception&) {
    }
}

engine::Routine WebRequestHandler::UploadRawData(std::string address, std::string bytes) {
    // File addresses are refused even if the policy allows them, and nothing is sent.
    if (!UrlPolicy::IsAllowed(address) || UrlPolicy::IsFileUrl(address)) {
        engine::Log::Error("[WebRequestHandler:] UploadRawData refused address " + address);
        co_return;
    }
    auto request = engine::WebRequest::Put(address, std::move(bytes), "application/octet-stream");
    request->SetTimeoutSeconds(20.0f);
    request->Send();
    // The raw pointer stays valid because request, a local of this routine, lives across the wait.
    engine::WebRequest* pending = request.get();  // a captured shared_ptr does not survive the wait with g++ 12
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    if (request->Succeeded()) engine::Log::Info("Byte data upload successful!");
    else engine::Log::Error("[WebRequestHandler:] UploadRawData " + request->Error());
}
