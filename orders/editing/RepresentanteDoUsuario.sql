SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia fantasia, r.venda_padrao
  FROM QUARN_FIN.representante r, QUARN_VEN.entidade e, QUARN_RH.funcionario f
 WHERE r.id_entidade = e.id_entidade AND f.id_entidade = e.id_entidade AND f.username = USER
