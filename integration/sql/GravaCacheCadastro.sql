BEGIN
  delete QUARN.CACHE_CADASTRO where data <= trunc(sysdate-2);
  delete QUARN.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;
  insert into QUARN.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);
END;
