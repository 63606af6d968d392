// Errors of the web layer.
//
// Error rule of the layer: HTTP calls and SOAP calls throw these exceptions; the envelope
// reader (soap/Envelope.h) never throws on bad input but returns a result that carries the
// error and its line, which SoapClient turns into a SoapError.
#pragma once

#include <stdexcept>
#include <string>

namespace web {

// Base of every error the web layer throws.
class WebError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The request did not reach the service or its answer did not come back whole: connection
// refused, time-out, TLS failure, an HTTP status other than success without a SOAP fault.
class TransportError : public WebError {
  public:
    explicit TransportError(const std::string& message, long httpStatus = 0)
        : WebError(message), httpStatus_(httpStatus) {}
    // The HTTP status of the answer, or 0 when no answer came.
    long httpStatus() const { return httpStatus_; }

  private:
    long httpStatus_ = 0;
};

// A SOAP message could not be written or an answer could not be read.
class SoapError : public WebError {
  public:
    using WebError::WebError;
};

// The service answered with a SOAP fault.
class SoapFault : public SoapError {
  public:
    SoapFault(std::string faultCode, std::string faultString, std::string detail)
        : SoapError("SOAP fault " + faultCode + ": " + faultString),
          faultCode_(std::move(faultCode)),
          faultString_(std::move(faultString)),
          detail_(std::move(detail)) {}
    const std::string& faultCode() const { return faultCode_; }
    const std::string& faultString() const { return faultString_; }
    const std::string& detail() const { return detail_; }  // text of the detail element

  private:
    std::string faultCode_;
    std::string faultString_;
    std::string detail_;
};

}  // namespace web
