// The deployment settings of the library: the password of the application role QUARN_USER and
// the account with which the data module logs on when it must connect on its own. They are never
// compiled in, shown or logged.
//
// Where they come from, first match wins per setting:
//   1. the environment: QUARN_ROLE_PASSWORD, QUARN_SERVER_NAME, QUARN_USER_NAME, QUARN_PASSWORD,
//      QUARN_CEP_HOST, QUARN_CEP_HASHAUT, QUARN_CEP_TIMEOUT_MS, QUARN_CHECKOUT_TIMEOUT_MS;
//   2. the file named by QUARN_LIBRARY_CONFIG, else $XDG_CONFIG_HOME/quarn/library.conf, else
//      $HOME/.config/quarn/library.conf: lines "ROLE PASSWORD=...", "SERVER NAME=...",
//      "USER NAME=...", "PASSWORD=...", "CEP HOST=...", "CEP HASHAUT=...", "CEP TIMEOUT MS=...",
//      "CHECKOUT TIMEOUT MS=..." ('#' starts a comment line). The file must be a regular
//      file (not a link) owned by the user and closed to group and others (mode 0600 or
//      stricter); any other file is refused with an error that names the file and not its text.
// A missing file is no error: the settings are then empty.
#pragma once

#include <string>

namespace framework {

struct ConfiguracaoImplantacao {
    std::string senhaPapel;  // ROLE PASSWORD
    std::string servidor;    // SERVER NAME: the database folder of the stand-in
    std::string usuario;     // USER NAME
    std::string senha;       // PASSWORD
    // CEP HOST: scheme, host and port of the postal-code service ("https://cep.example:443");
    // the service's paths are fixed by the program.
    std::string hostCep;
    std::string pHashAut;  // CEP HASHAUT: the value every postal-code call sends as pHashAut
    long tempoLimiteCepMs = 30'000;       // CEP TIMEOUT MS
    long tempoLimiteCheckoutMs = 30'000;  // CHECKOUT TIMEOUT MS

    // Reads the settings as described above. Throws std::runtime_error for a refused file.
    static ConfiguracaoImplantacao carrega();
};

}  // namespace framework
