// Accounts and roles: logging on, refusing wrong passwords alike, SET ROLE, no password in any
// text the engine writes.

#include <fstream>
#include <iterator>

#include "EngineFixture.h"

namespace erpdb::testing {
namespace {

// Opens connections with right and wrong credentials, switches roles and looks through the
// database folder for passwords in the clear. Each test builds its own TestDatabase, so accounts,
// roles and passwords changed in one do not reach another. Refusals are compared as whole
// messages, because a different wording for an unknown user and a wrong password would tell a
// caller which of the two was wrong.
constexpr const char* kDenied = "ORA-01017: invalid username/password; logon denied";

// Returns the refusal's message, or an empty string when the logon succeeds. The connection is not
// kept, so a success leaves no session to the caller.
std::string logonError(const std::filesystem::path& folder, const std::string& user,
                       const std::string& password) {
    try {
        Connection::open(folder, user, password);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

TEST(AccountsTest, LogonChecksUserAndPasswordAndSaysTheSameForEveryRefusal) {
    TestDatabase db;
    auto conn = Connection::open(db.folder(), "tester", TestDatabase::kPassword);
    // The name was given in lower case; the session holds it in upper case.
    EXPECT_EQ(conn->session().user, "TESTER");
    EXPECT_EQ(logonError(db.folder(), "TESTER", "wrong"), kDenied);
    EXPECT_EQ(logonError(db.folder(), "TESTER", ""), kDenied);
    EXPECT_EQ(logonError(db.folder(), "NOBODY", TestDatabase::kPassword), kDenied);
    // Even a folder that does not exist gives the same message, so the answer does not reveal
    // whether a database is there.
    EXPECT_EQ(logonError(db.folder() / "missing", "TESTER", TestDatabase::kPassword), kDenied);
}

TEST(AccountsTest, PasswordsAreStoredOnlyAsSaltedHashes) {
    TestDatabase db;
    Database::createAccount(db.folder(), "OUTRO", TestDatabase::kPassword);
    // The raw bytes of the folder's files are joined into one string, so a password in the clear
    // is found whichever file holds it.
    std::string files;
    for (const auto& entry : std::filesystem::directory_iterator(db.folder())) {
        std::ifstream in(entry.path(), std::ios::binary);
        files.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(files.find(TestDatabase::kPassword), std::string::npos);
    EXPECT_EQ(files.find(TestDatabase::kRolePassword), std::string::npos);
    // Same password, two accounts: both log on.
    EXPECT_NO_THROW(Connection::open(db.folder(), "OUTRO", TestDatabase::kPassword));
    // Changing the password must end the old one as well as admit the new one; both are tried.
    Database::setPassword(db.folder(), "OUTRO", "nova");
    EXPECT_EQ(logonError(db.folder(), "OUTRO", TestDatabase::kPassword), kDenied);
    EXPECT_NO_THROW(Connection::open(db.folder(), "OUTRO", "nova"));
    EXPECT_THROW(Database::createAccount(db.folder(), "OUTRO", "x"), Error);
    // A name with a semicolon and a space is refused when the account is created.
    EXPECT_THROW(Database::createAccount(db.folder(), "x; DROP", "x"), Error);
}

TEST(AccountsTest, SetRoleChecksPasswordAndGrantAndNeverShowsThePassword) {
    TestDatabase db;
    Database::createRole(db.folder(), "OUTRA_ROLE", "outra-senha");
    auto& conn = db.connection();
    // Gives the error's text, or an empty string when the statement runs, so one helper serves
    // both outcomes.
    auto errorOf = [&](const std::string& sql) -> std::string {
        try {
            conn.execute(sql);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    };
    EXPECT_EQ(errorOf("SET ROLE QUARN_USER IDENTIFIED BY errada"),
              "ORA-01979: missing or invalid password for role 'QUARN_USER'");
    // A refused SET ROLE must leave the session without a role.
    EXPECT_EQ(conn.session().role, "");
    // The password is the right one, yet the role was never granted to this user. The message
    // leaves open whether the role exists.
    EXPECT_EQ(errorOf("SET ROLE OUTRA_ROLE IDENTIFIED BY \"outra-senha\""),
              "ORA-01924: role 'OUTRA_ROLE' not granted or does not exist");
    EXPECT_EQ(errorOf("SET ROLE QUARN_USER IDENTIFIED BY \"role-password\""), "");
    EXPECT_EQ(conn.session().role, "QUARN_USER");
    // A malformed SET ROLE is refused without echoing what followed IDENTIFIED BY.
    std::string malformed = errorOf("SET ROLE QUARN_USER IDENTIFIED BY segredo extra");
    EXPECT_NE(malformed, "");
    EXPECT_EQ(malformed.find("segredo"), std::string::npos) << malformed;
}

TEST(AccountsTest, DemoDatabaseHasTheDemoAccountWithAPrivatePasswordFile) {
    TestDatabase scratch;
    auto folder = scratch.folder() / "demo";
    Database::createDemo(folder);
    auto perms = std::filesystem::status(folder / "demo-credentials").permissions();
    // Only the group and others bits are kept by the mask, so any access beyond the owner's makes
    // the result differ from none.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    auto conn = Connection::open(folder, "DEMO", Database::readDemoPassword(folder));
    EXPECT_NO_THROW(conn->execute("SET ROLE QUARN_USER IDENTIFIED BY \"" +
                                  Database::readDemoRolePassword(folder) + "\""));
    // The count is read on the connection that has just taken the role, and it must show that the
    // demo tables hold rows. Using at() makes a missing row throw instead of reading past the end.
    EXPECT_GT(conn->execute("SELECT COUNT(*) FROM QUARN_FIS.EMPRESA").rows.at(0).at(0).asInteger(),
              0);
}

}  // namespace
}  // namespace erpdb::testing
