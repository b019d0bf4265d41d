function trans(content){
	var con=content;
	var str='';
	var s,p;
	for(var i=0;i<con.length;i++){
		if(con.charCodeAt(i)>=19968&&con.charCodeAt(i)<=40869&&(p=pydic.indexOf(con.substr(i,1)))!=-1){
			s=1;
			while(pydic.substr(p+s,1)!=","){
				str+=pydic.substr(p+s,1);
				s++;
			}
			str+=" ";
		}
		else{
			str+=con.substr(i,1);
		}
	}
	return str;
}
