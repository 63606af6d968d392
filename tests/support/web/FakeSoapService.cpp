#include "tests/support/web/FakeSoapService.h"

namespace web::soap::testing {

FakeSoapService::FakeSoapService(std::string path) : path_(std::move(path)) {
  server_.Post(path_, [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    soapAction_ = req.get_header_value("SOAPAction");
    contentType_ = req.get_header_value("Content-Type");
    body_ = req.body;
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    res.status = status_;
    res.set_content(answer_, answerType_);
  });
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeSoapService::~FakeSoapService() {
  server_.stop();
  thread_.join();
}

std::string FakeSoapService::url() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }

void FakeSoapService::answer(int status, std::string body, std::chrono::milliseconds delay,
                             std::string contentType) {
  std::lock_guard lock(mutex_);
  status_ = status;
  answer_ = std::move(body);
  delay_ = delay;
  answerType_ = std::move(contentType);
}

std::string FakeSoapService::soapAction() const {
  std::lock_guard lock(mutex_);
  return soapAction_;
}

std::string FakeSoapService::contentType() const {
  std::lock_guard lock(mutex_);
  return contentType_;
}

std::string FakeSoapService::body() const {
  std::lock_guard lock(mutex_);
  return body_;
}

}  // namespace web::soap::testing
