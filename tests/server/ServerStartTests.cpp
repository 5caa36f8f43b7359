// How the server starts: where it may listen, how its file is kept, and what it logs.
#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

#include <cstdio>

#include <fstream>
#include <sstream>

namespace brindle::server::testing {
namespace {

// Starts the server under different hosts and certificates and checks whether it runs, what it
// serves, and how it treats its files and log. RunToExit reports a refused start as 2 and a
// successful one as -1, while the other tests talk to a live ServerProcess. The HTTPS test first
// writes its own certificate and key, because both the server and the verifying client read them
// from files. Temporary folders made directly by a test are removed at its end.
TEST(ServerStart, RefusesPlainHttpOffLoopback) {
    const std::filesystem::path folder = ServerProcess::MakeTempFolder();
    const std::string data = (folder / "data").string();
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "0.0.0.0", "--port", "0", "--data-dir", data}), 2);
    // A single outside interface is refused just like listening on all of them. Port 0 lets the
    // system pick a free port, so these runs cannot collide with one already in use.
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "192.0.2.1", "--port", "0", "--data-dir", data}), 2);
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "127.0.0.1", "--port", "0", "--data-dir", data}), -1) << "loopback starts";
    std::filesystem::remove_all(folder);
}

// Writes a self-signed certificate for 127.0.0.1, valid for an hour, and its private key.
void WriteCertificate(const std::filesystem::path& certificateFile, const std::filesystem::path& keyFile) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* certificate = X509_new();
    // The version field counts from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate needs.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // The entry is typed as an IP address because the client connects by number, not by host name.
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, altName, -1);
    // Adding the extension stored a copy in the certificate, so this one is still ours to free.
    X509_EXTENSION_free(altName);
    // Signing comes last because the signature covers every field set above; a later change would
    // make it invalid.
    X509_sign(certificate, key, EVP_sha256());

    FILE* out = std::fopen(certificateFile.c_str(), "w");
    PEM_write_X509(out, certificate);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    // With no cipher given the key is written unencrypted, so it can be loaded without a
    // passphrase.
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

TEST(ServerStart, ServesHttpsWithACertificateAnywhere) {
    const std::filesystem::path folder = ServerProcess::MakeTempFolder();
    const std::string certificate = (folder / "cert.pem").string();
    const std::string key = (folder / "key.pem").string();
    WriteCertificate(certificate, key);

    {
        // The inner block ends this server before the start checks below run and the folder is
        // deleted.
        ServerProcess server(true, {"--cert", certificate, "--key", key});
        ASSERT_TRUE(server.Address().starts_with("https://127.0.0.1:")) << server.Address();
        httplib::Client client(server.Address());
        // A self-signed certificate has no outside authority behind it, so it is given to the
        // client as its own authority and verification stays on.
        client.set_ca_cert_path(certificate.c_str());
        const auto page = client.Get("/privacy");
        ASSERT_TRUE(page) << httplib::to_string(page.error());
        EXPECT_EQ(page->status, 200);

        // Keeps the host and port and changes only the scheme, so the plain request reaches the
        // very port that serves HTTPS.
        httplib::Client plain("http://" + server.Address().substr(std::string("https://").size()));
        const auto refused = plain.Get("/privacy");
        // Either a failed exchange or an error status will do. The result is tested first because
        // it holds no response when the exchange failed.
        EXPECT_TRUE(!refused || refused->status != 200) << "no plain HTTP beside HTTPS";
    }
    const std::string data = (folder / "data").string();
    // The host refused over plain HTTP is accepted once a certificate and its key are given. A
    // certificate without its key is refused with 2.
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "0.0.0.0", "--port", "0", "--data-dir", data, "--cert", certificate, "--key", key}), -1);
    EXPECT_EQ(ServerProcess::RunToExit({"--host", "0.0.0.0", "--port", "0", "--data-dir", data, "--cert", certificate}), 2);
    std::filesystem::remove_all(folder);
}

// Returns just the permission bits, without the file type. A path that cannot be read gives 0,
// which matches neither expected mode, so a missing file fails the test.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 0777;
}

TEST(ServerStart, KeepsItsFileReadableByItsOwnerOnlyAndLogsNoSecret) {
    ServerProcess server(/*quiet=*/false);
    const Device device = server.NewDevice("phone-1");
    // The log is searched for the marker alone, so it would be found even if the surrounding
    // quotes were escaped.
    const std::string secretSave = R"({"marker":"save-text-7f3a"})";
    ASSERT_EQ(server.Post("/client-custom-data", {{"key", "UserProxy"}, {"value", secretSave}}, device.token).status, 200);
    const std::string platformToken = server.PlatformToken("FACEBOOK", "fb-sandbox-ada");
    ASSERT_EQ(server.Post("/login", {{"platform", "FACEBOOK"}, {"token", platformToken}}, device.token).status, 200);
    server.Stop();

    EXPECT_EQ(ModeOf(server.DataFolder()), 0700u);
    EXPECT_EQ(ModeOf(server.DataFolder() / "server.sqlite"), 0600u);

    std::ifstream log(server.LogPath());
    std::stringstream text;
    text << log.rdbuf();
    // Without this check an empty log would pass the three searches below.
    ASSERT_NE(text.str().find("POST /client-custom-data 200"), std::string::npos) << "the log has its request lines";
    EXPECT_EQ(text.str().find(device.token), std::string::npos);
    EXPECT_EQ(text.str().find(platformToken), std::string::npos);
    EXPECT_EQ(text.str().find("save-text-7f3a"), std::string::npos);
}

} // namespace
} // namespace brindle::server::testing
