/* Whether the session user may change the load of a list sent to the route planner. */
SELECT /*PRG# 0231*/ PERMITE_ALTERAR_ROM_INTEGRADO FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = USER
