#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <exception>

namespace ekyc {

// Base of the errors of the service client and its records: a message, with secrets and personal
// data masked, which what() gives as UTF-8. Callers tell the kinds apart by the derived type.
class ApiError : public std::exception {
public:
    explicit ApiError(const QString& message);

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

protected:
    // A message of the module's own words and numbers only, which masking would only blur.
    struct OwnWords {};
    ApiError(const QString& message, OwnWords);

private:
    QString message_;
    QByteArray utf8_;
};

// The endpoint-method failure: the service answered with a status code other than 200.
class ApiException : public ApiError {
public:
    using ApiError::ApiError;

    // The text form callers show and log: "Exception: " followed by the message.
    QString toString() const { return QStringLiteral("Exception: ") + message(); }
};

// The request got no HTTP answer: no connection, refused, broken, a TLS failure.
class TransportError : public ApiError {
public:
    TransportError(QNetworkReply::NetworkError error, const QString& description);

    QNetworkReply::NetworkError networkError() const { return error_; }

private:
    QNetworkReply::NetworkError error_;
};

// An answer body that is not a UTF-8 JSON object.
class DecodingError : public ApiError {
public:
    using ApiError::ApiError;
};

// A wire record that cannot be read: a key holding a value of another type than the record's,
// a required key absent or null. `path` names the key, e.g. "data.vip7[1].vatAmount".
class JsonTypeError : public ApiError {
public:
    JsonTypeError(QString path, QString problem);

    const QString& path() const { return path_; }
    const QString& problem() const { return problem_; }
    // The same error seen from the record one level up, which holds it under `outer`.
    JsonTypeError within(const QString& outer) const;

private:
    QString path_;
    QString problem_;
};

// The service redirected the request to another origin, or to an address the transport rule
// refuses: the redirect was not followed and nothing was sent there.
class RedirectRefusedError : public ApiError {
public:
    RedirectRefusedError(int status, const QString& host);

    int status() const { return status_; }
    const QString& host() const { return host_; }

private:
    int status_;
    QString host_;
};

// An answer longer than the limit of its kind of call: aborted as soon as that was known, and
// nothing of it kept.
class AnswerTooLargeError : public ApiError {
public:
    explicit AnswerTooLargeError(qint64 limitBytes);
};

// The file handed to an upload cannot be read.
class UploadFileError : public ApiError {
public:
    using ApiError::ApiError;
};

}  // namespace ekyc
